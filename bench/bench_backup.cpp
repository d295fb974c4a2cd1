// Backing up a data folder with a million timesheet rows against copying the same five files
// with cp and syncing them to disk (sync): the median of five runs of each, the two taking
// turns, their ratio, and
// the memory the backup takes beyond what the program held before it, which must stay flat
// whatever the number of rows (tables are copied page by page, never read into memory).
//
//     build/bench/bench_backup [timesheets]

#include "DataModule.h"
#include "createtables.h"
#include "datagenerator.h"
#include "globaloptions.h"
#include "peakmemory.h"
#include "timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void runCommand(const QString &program, const QStringList &arguments)
{
    if (QProcess::execute(program, arguments) != 0)
        qFatal("%s failed", qPrintable(program));
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    DataVolume volume;
    volume.timesheets = argc > 1 ? QByteArray(argv[1]).toInt() : 1'000'000;
    QTemporaryDir program;
    OpenDataModule(application, program.path());
    std::printf("generating %d timesheet rows...\n", volume.timesheets);
    std::fflush(stdout);
    GenerateData(volume);

    const QString data = dmData->MainDB.directory();
    const QString backup = GlobalOptions->FBackupLocation;
    QStringList sources;
    qint64 bytes = 0;
    for (const QString &fileName : DataTableFileNames()) {
        sources << QDir(data).filePath(fileName);
        bytes += QFileInfo(sources.last()).size();
    }

    const double before = megabytes("VmRSS");
    resetPeak();
    int round = 0;
    const auto [backupMs, copyMs] = mediansInTurns(
        MedianRuns, [&] { dmData->BackupOrRestore(false, data, backup); },
        [&] {
            // Into a new folder each time, as the backup makes new files.
            const QDir copies(QDir(program.path()).filePath(QStringLiteral("Copies%1").arg(++round)));
            QDir().mkpath(copies.path());
            runCommand(QStringLiteral("cp"), sources + QStringList{copies.path()});
            QStringList copied;
            for (const QString &source : sources)
                copied << copies.filePath(QFileInfo(source).fileName());
            runCommand(QStringLiteral("sync"), copied);
        });
    // The copies run in processes of their own: the peak is the backup's.
    const double backupPeak = megabytes("VmHWM") - before;
    const double backupSeconds = backupMs / 1000;
    const double copySeconds = copyMs / 1000;

    std::printf("five tables, %.0f MB, %d timesheet rows; medians of %d runs\n", bytes / 1e6, volume.timesheets, MedianRuns);
    std::printf("backup:      %.2f s, %.1f MB memory beyond the %.1f MB held before\n", backupSeconds, backupPeak, before);
    std::printf("cp + sync:   %.2f s\n", copySeconds);
    std::printf("ratio:       %.2f (backup / cp + sync)\n", backupSeconds / copySeconds);
    delete GlobalOptions;
    return 0;
}
