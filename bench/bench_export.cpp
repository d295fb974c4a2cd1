// Exporting a million timesheet-like rows to every file format: how long each takes against
// writing the same rows as bare comma-separated text, and the peak memory, which must stay
// flat whatever the number of rows (the rows are made as they are read, as a cursor gives them).

#include "core/datetime.h"
#include "export/exportwriter.h"
#include "peakmemory.h"
#include "timing.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr qint64 RowCount = 1'000'000;

class GeneratedRows : public ExportRows {
public:
    QList<ExportColumn> columns() const override
    {
        return {{QStringLiteral("TS_PK"), ExportKind::Text},     {QStringLiteral("CL_Name"), ExportKind::Text},
                {QStringLiteral("PR_Name"), ExportKind::Text},   {QStringLiteral("TS_StartDate"), ExportKind::Date},
                {QStringLiteral("TS_StartTime"), ExportKind::Time}, {QStringLiteral("TS_Duration"), ExportKind::Duration},
                {QStringLiteral("TS_Rate"), ExportKind::Money},  {QStringLiteral("TS_Amount"), ExportKind::Money},
                {QStringLiteral("TS_Billable"), ExportKind::Boolean}, {QStringLiteral("TS_Notes"), ExportKind::Memo}};
    }
    qint64 rowCount() const override { return RowCount; }
    bool next(QList<Variant> &row) override
    {
        if (m_next >= RowCount)
            return false;
        const qint64 i = m_next++;
        row = {QStringLiteral("{%1-0000-0000-0000-000000000000}").arg(i, 8, 16, QLatin1Char('0')),
               QStringLiteral("Client %1").arg(i % 1000),
               QStringLiteral("Project %1").arg(i % 20000),
               Variant::dateTime(DateTimeValue::encodeDate(2020, 1, 1) + double(i % 2000)),
               Variant::dateTime(double(i % 96) / 96),
               Variant::dateTime(double(i % 600) / 1440),
               Currency::fromScaled(850000),
               Currency::fromScaled(850000 * (i % 600) / 60),
               i % 3 != 0,
               i % 10 == 0 ? Variant(QStringLiteral("Called about the invoice, \"again\";\r\nsent the papers")) : Variant::null()};
        return true;
    }

private:
    qint64 m_next = 0;
};

// The same rows as plain text, each value converted the simplest way: the floor of the cost.
double bareWrite(const QString &path)
{
    return millisecondsOf([&] {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        GeneratedRows rows;
        QList<Variant> row;
        while (rows.next(row)) {
            QString line;
            for (const Variant &value : row)
                line += value.toText() + QLatin1Char(',');
            line += QLatin1String("\r\n");
            file.write(line.toUtf8());
        }
    });
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const double bare = bareWrite(folder.filePath(QStringLiteral("bare.csv")));
    std::printf("%lld rows; bare text write %.0f ms, peak RSS %ld MB\n", RowCount, bare, peakRssMegabytes());
    std::printf("%-20s %10s %8s %10s %12s\n", "format", "ms", "ratio", "MB file", "peak RSS MB");

    ExportSettings settings;
    settings.created = QDateTime::currentDateTime();
    for (const ExportFormatInfo &format : ExportFormats::all()) {
        if (!format.isFile())
            continue;
        const QString path = folder.filePath(QStringLiteral("export.") + format.suffix());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        GeneratedRows rows;
        const double ms = millisecondsOf([&] {
            writeExport(rows, format.format, settings, file);
            file.close();
        });
        std::printf("%-20s %10.0f %8.2f %10.1f %12ld\n", qPrintable(format.name), ms, ms / bare,
                    file.size() / 1048576.0, peakRssMegabytes());
        file.remove();
    }
    return 0;
}
