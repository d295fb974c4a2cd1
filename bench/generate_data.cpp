// Fills the Data folder of a program folder with made-up clients, projects in three
// levels and timesheet rows, to look at or time the program with many rows:
//
//     build/bench/generate_data build/bin 1000 20000 50000
//
// The folder's tables are created first when missing; rows are added to what is there.

#include "datagenerator.h"
#include "globaloptions.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: generate_data <program folder> [clients projects timesheets]\n");
        return 2;
    }
    DataVolume volume;
    if (arguments.size() >= 5) {
        volume.clients = arguments[2].toInt();
        volume.projects = arguments[3].toInt();
        volume.timesheets = arguments[4].toInt();
    }
    OpenDataModule(application, arguments[1]);
    GenerateData(volume);
    std::printf("%d clients, %d projects, %d timesheets added to %s\n", volume.clients, volume.projects,
                volume.timesheets, qPrintable(GlobalOptions->GetDataFolder()));
    delete GlobalOptions;
    return 0;
}
