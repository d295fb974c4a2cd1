// A program that views an export and then ends, for tests of what it leaves behind:
//
//     viewchild end|die
//
// makes the temporary file of a viewed export, prints its path, and then ends as a program
// does (end) or is killed (die: SIGKILL, no clean-up of any kind).

#include "export/viewedexports.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: viewchild end|die\n");
        return 2;
    }
    const auto file = ViewedExports::newFile(QStringLiteral("html"));
    file->write("<!DOCTYPE html>");
    file->close();
    file->setAutoRemove(false);  // the viewer has it
    std::printf("%s\n", qPrintable(file->fileName()));
    std::fflush(stdout);
    if (arguments[1] == QLatin1String("die"))
        std::raise(SIGKILL);
    return 0;
}
