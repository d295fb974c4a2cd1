// Exporting the timesheet list to every file format as the user pays for it: the list's
// rows read from the database through its cursor (as the page's Export reads them) and
// written in the format, against the same rows written as bare comma-separated text; and
// the peak memory, which must stay flat whatever the number of rows. Each time is the median
// of five rounds, in each of which every format takes its turn.
//
//     build/bench/bench_export [timesheets]   (1,000,000 unless given)
//
// The rows are generated in a child process, so its memory does not count.

#include "DataModule.h"
#include "datagenerator.h"
#include "export/exportwriter.h"
#include "globaloptions.h"
#include "pages/listexportrows.h"
#include "peakmemory.h"
#include "timing.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

const QStringList DurationFields = {QStringLiteral("TS_TotalDuration"), QStringLiteral("TS_TotalPause"),
                                    QStringLiteral("TS_TotalInterrupt")};

// Writes what write makes of the list's rows into a new file at path; the file's size in bytes.
qint64 writeFile(const QString &path, const ListData &list, const std::function<void(ExportRows &, QIODevice &)> &write)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    TListExportRows rows(list.cursor(), DurationFields);
    write(rows, file);
    file.close();
    const qint64 size = file.size();
    file.remove();
    return size;
}

// The rows as plain text, each value converted the simplest way: the floor of the cost.
void writeBare(ExportRows &rows, QIODevice &file)
{
    QList<Variant> row;
    while (rows.next(row)) {
        QString line;
        for (const Variant &value : row)
            line += value.toText() + QLatin1Char(',');
        line += QLatin1String("\r\n");
        file.write(line.toUtf8());
    }
}

struct Measure {
    QString name;
    std::function<void(ExportRows &, QIODevice &)> write;
    std::vector<double> times = {};
    qint64 bytes = 0;
    double peakMegabytes = 0;
};

}  // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir folder;
    const DataVolume volume{1000, 20000, argc > 1 ? std::atoi(argv[1]) : 1000000};
    if (!EnsureDataInChild(argc, argv, folder.path(), volume)) {
        std::fprintf(stderr, "generating the rows failed\n");
        return 1;
    }
    QApplication application(argc, argv);
    OpenDataModule(application, folder.path());
    ListData list(dmData->MainDB.name());
    list.setQuery(TimesheetListQuery(QStringLiteral("CL_NAME ASC")));
    list.open();
    std::printf("%d rows of the timesheet list; peak RSS %ld MB before exporting\n", list.recordCount(),
                peakRssMegabytes());

    ExportSettings settings;
    settings.created = QDateTime::currentDateTime();
    std::vector<Measure> measures = {{QStringLiteral("bare text"), writeBare}};
    for (const ExportFormatInfo &format : ExportFormats::all())
        if (format.isFile())
            measures.push_back({format.name, [&settings, format](ExportRows &rows, QIODevice &file) {
                                    writeExport(rows, format.format, settings, file);
                                }});
    const QString path = folder.filePath(QStringLiteral("export"));
    for (int run = 0; run < MedianRuns; ++run)
        for (Measure &measure : measures) {
            // Each format's own peak, not the most any format before it took.
            resetPeak();
            measure.times.push_back(millisecondsOf([&] { measure.bytes = writeFile(path, list, measure.write); }));
            measure.peakMegabytes = std::max(measure.peakMegabytes, megabytes("VmHWM"));
        }

    const double bare = median(measures.front().times);
    std::printf("medians of %d rounds\n%-20s %10s %8s %10s %12s\n", MedianRuns, "format", "ms", "ratio", "MB file",
                "peak RSS MB");
    for (const Measure &measure : measures)
        std::printf("%-20s %10.0f %8.2f %10.1f %12.0f\n", qPrintable(measure.name), median(measure.times),
                    median(measure.times) / bare, measure.bytes / 1048576.0, measure.peakMegabytes);
    delete GlobalOptions;
    return 0;
}
