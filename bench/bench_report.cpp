// The custom timesheet report over 1M timesheets, for a client with about 50 projects:
// how long opening its queries and reading every row of every project takes, against one
// scan of the timesheet table, measured in the same run. One scan is what the plain design
// pays for each project: its timesheet query, which the table has no index to answer, run
// for one project. For comparison it also times that plain design over all the projects,
// a bare count of the client's timesheets, and the report's pages being laid out. Every
// time is the median of five runs.

#include "DataModule.h"
#include "datagenerator.h"
#include "globaloptions.h"
#include "reports/report.h"
#include "timing.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Timesheets = 1000000;
constexpr int WantedProjects = 50;
// The generator's start dates run over 700 days from this one.
constexpr double FirstDay = 46000;
constexpr double LastDay = FirstDay + 699;

// The client whose number of projects lies nearest WantedProjects, and that number.
QPair<QString, int> clientWithAbout50Projects()
{
    const ResultSet counts = dmData->MainDB.select(QStringLiteral(
        "SELECT PR_CL, COUNT(*) FROM PROJECT GROUP BY PR_CL ORDER BY ABS(COUNT(*) - :wanted), PR_CL LIMIT 1"),
        {{"wanted", WantedProjects}});
    return {counts.rows.first().at(0).toText(), int(counts.rows.first().at(1).toInteger())};
}

// Reads every field of every timesheet of every project, as the report does; the rows read.
qint64 readEveryRow()
{
    qint64 rows = 0;
    Query &projects = dmData->ProjectData;
    SplitDetail &timesheets = dmData->TimesheetData;
    for (projects.first(); !projects.eof(); projects.next())
        for (timesheets.first(); !timesheets.eof(); timesheets.next()) {
            for (int i = 0; i < timesheets.fieldCount(); ++i)
                timesheets.value(i);
            ++rows;
        }
    return rows;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QTemporaryDir folder;
    OpenDataModule(application, folder.path());
    GenerateData(DataVolume{20, 1000, Timesheets});
    const auto [client, projectCount] = clientWithAbout50Projects();

    dmData->OpenReportData(client, QString(), FirstDay, LastDay, true);
    // The plain design: the timesheet query follows the project rows, one scan each.
    Query perProject(dmData->MainDB.name());
    perProject.setSql(QStringLiteral("SELECT * FROM TIMESHEET WHERE (TS_STARTDATE >= :TS_STARTDATE) "
                                     "AND (TS_STARTDATE <= :TS_ENDDATE) AND (TS_BILLABLE = :TS_BILLABLE) "
                                     "AND (TS_CL = :PR_CL) AND (TS_PR = :PR_PK) "
                                     "ORDER BY TS_STARTDATE, TS_STARTTIME, TS_ENDDATE, TS_ENDTIME"));
    perProject.setParam(QStringLiteral("TS_STARTDATE"), Variant::dateTime(FirstDay));
    perProject.setParam(QStringLiteral("TS_ENDDATE"), Variant::dateTime(LastDay));
    perProject.setParam(QStringLiteral("TS_BILLABLE"), true);
    perProject.setMaster(&dmData->ProjectData);

    // The runs take turns, so that all meet the same load on the machine.
    qint64 matching = 0;
    qint64 read = 0;
    const auto [scan, count, report] = mediansInTurns(
        MedianRuns,
        [&] {
            dmData->ProjectData.first();
            perProject.open();
        },
        [&] {
            matching = dmData->MainDB
                           .select(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET WHERE (TS_CL = :c) "
                                                  "AND (TS_STARTDATE >= :s) AND (TS_STARTDATE <= :e) AND (TS_BILLABLE = :b)"),
                                   {{"s", Variant::dateTime(FirstDay)}, {"e", Variant::dateTime(LastDay)},
                                    {"b", true}, {"c", client}})
                           .rows.first().first().toInteger();
        },
        [&] {
            dmData->OpenReportData(client, QString(), FirstDay, LastDay, true);
            read = readEveryRow();
        });
    const double plain = medianOf(MedianRuns, [&] {
        perProject.open();
        for (dmData->ProjectData.first(); !dmData->ProjectData.eof(); dmData->ProjectData.next())
            perProject.recordCount();
    });

    Report pages;
    pages.registerDataSet(QStringLiteral("ProjectDataset"), &dmData->ProjectData);
    pages.registerDataSet(QStringLiteral("TimesheetDataset"), &dmData->TimesheetData);
    pages.loadFromFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/reports/customlisttimesheetsreportform.frf"));
    qsizetype pageCount = 0;
    const double layout = medianOf(MedianRuns, [&] { pageCount = pages.prepare().pages.size(); });

    std::printf("timesheets %d, client %s with %d projects, its timesheets %lld (read %lld); medians of %d runs\n",
                Timesheets, qPrintable(client), projectCount, matching, read, MedianRuns);
    std::printf("one scan: one project's query   %9.1f ms\n", scan);
    std::printf("report queries, every row read  %9.1f ms\n", report);
    std::printf("ratio                           %9.2f  (goal: at most 2.00)\n", report / scan);
    std::printf("a query per project (plain)     %9.1f ms  (%.1f scans)\n", plain, plain / scan);
    std::printf("bare count of the client's rows %9.1f ms\n", count);
    std::printf("pages laid out (%lld pages)    %9.1f ms\n", qint64(pageCount), layout);
    delete GlobalOptions;
    return 0;
}
