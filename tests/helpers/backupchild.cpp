// A tracker that backs up or restores and dies on the way, for tests of what it leaves:
//
//     backupchild backup|restore <program folder> <microseconds>
//
// starts up as the tracker does, then backs up its data folder into the backup folder of
// its settings (or restores from there) and kills itself (SIGKILL) the given time after the
// operation began, wherever it is. It prints "done <microseconds>" when the operation ended
// before that, and the error when it failed. Renames are slowed down, as on a slow disk,
// so that a kill falls often between two of them.

#include "DataModule.h"
#include "core/error.h"
#include "globaloptions.h"
#include "killself.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <chrono>
#include <cstdio>
#include <dlfcn.h>
#include <thread>

extern "C" int rename(const char *from, const char *to)
{
    using Rename = int (*)(const char *, const char *);
    static const auto systemRename = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return systemRename(from, to);
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: backupchild backup|restore <program folder> <microseconds>\n");
        return 2;
    }
    GlobalOptions = new TGlobalOptions(QDir(arguments[2]).filePath(QStringLiteral("quorvel")));
    int result = 0;
    try {
        TdmData::Create(&application);
        QElapsedTimer took;
        took.start();
        killSelfAfter(arguments[3].toLongLong());
        dmData->BackupOrRestore(arguments[1] == QLatin1String("restore"), dmData->MainDB.directory(),
                                GlobalOptions->FBackupLocation);
        std::printf("done %lld\n", took.nsecsElapsed() / 1000);
        std::fflush(stdout);
    } catch (const Error &e) {
        std::printf("%s\n", e.what());
        result = 1;
    }
    delete GlobalOptions;
    return result;
}
