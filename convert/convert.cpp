#include "Main.h"

#include <QApplication>

// The data converter: moves the previous version's tables into the tracker's tables.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TMainForm MainForm;
    MainForm.show();
    return application.exec();
}
