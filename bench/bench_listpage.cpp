// A list page over a million timesheets: how long opening the timesheet list (timesheets
// joined with their projects and clients, sorted by client name) takes until its first
// screen of rows is formatted, against the bare ordered row-id query run through SQLite in
// the same process; then how long single pages take when scrolling, a header sort and a
// search by a range of dates take; and the peak memory of the process.
//
//     build/bench/bench_listpage [program folder]
//
// Without a folder the rows are generated into a temporary one (1,000 clients, 20,000
// projects, 1,000,000 timesheets); a folder whose timesheets exist already is used as it is.
// Generating runs in a child process, so its memory does not count.

#include "DataModule.h"
#include "datagenerator.h"
#include "engine/listdata.h"
#include "engine/statement.h"
#include "globaloptions.h"
#include "pages/listtimesheetsusercontrol.h"
#include "peakmemory.h"
#include "timing.h"
#include "widgets/listgridmodel.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

const DataVolume Volume{1000, 20000, 1000000};
const int ScreenRows = 40;
const int Runs = 3;

// The timesheet list as its page reads it: its fields, joins and first order.
ListQuery timesheetList(const QString &orderBy)
{
    ListQuery query;
    query.table = QStringLiteral("Timesheet");
    query.fields = TListTimesheets::Fields;
    query.joins = TListTimesheets::Joins;
    query.orderBy = orderBy;
    return query;
}

QList<ListColumn> timesheetColumns()
{
    QList<ListColumn> columns;
    for (const char *field : {"CL_NAME", "PR_NAME", "TS_StartDate", "TS_StartTime", "TS_EndDate", "TS_EndTime",
                              "TS_TotalDuration", "TS_TotalPause", "TS_TotalInterrupt", "TS_Rate", "TS_Billable",
                              "TS_TotalAmount"})
        columns.append(ListColumn(QString::fromLatin1(field), QString::fromLatin1(field)));
    return columns;
}

// Formats the rows from first on, as the grid does when it draws them.
qsizetype formatRows(const ListGridModel &model, int first, int count)
{
    qsizetype characters = 0;
    for (int row = first; row < std::min(first + count, model.rowCount()); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            characters += model.index(row, column).data().toString().size();
    return characters;
}

int timesheetCount()
{
    return int(dmData->MainDB.select(QStringLiteral("SELECT COUNT(*) FROM timesheet")).rows.first().first().toInteger());
}

// Fills the folder in a child process when it holds no timesheets yet.
bool ensureData(int argc, char *argv[], const QString &folder)
{
    const pid_t child = fork();
    if (child == 0) {
        QCoreApplication application(argc, argv);
        OpenDataModule(application, folder);
        if (timesheetCount() == 0) {
            std::printf("generating %d clients, %d projects, %d timesheets ...\n", Volume.clients, Volume.projects,
                        Volume.timesheets);
            std::fflush(stdout);
            GenerateData(Volume);
        }
        delete GlobalOptions;
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    if (!ensureData(argc, argv, folder)) {
        std::fprintf(stderr, "generating the rows failed\n");
        return 1;
    }
    QCoreApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    OpenDataModule(application, folder);
    const QString byClient = QStringLiteral("CL_NAME ASC");

    int rows = 0;
    const double bare = bestOf(Runs, [&] {
        const auto statement = dmData->MainDB.prepare(timesheetList(byClient).rowIdSql());
        rows = 0;
        while (statement->step())
            ++rows;
    });

    ListData data(dmData->MainDB.name());
    ListGridModel model(data);
    model.setColumns(timesheetColumns());
    const double open = bestOf(Runs, [&] {
        model.setQuery(timesheetList(byClient));
        model.reopen();
        formatRows(model, 0, ScreenRows);
    });

    std::printf("timesheets %d, list rows %d, bare query rows %d\n", timesheetCount(), model.rowCount(), rows);
    std::printf("bare ordered row-id query   %8.1f ms\n", bare);
    std::printf("list open + first screen    %8.1f ms\n", open);
    std::printf("ratio                       %8.2f  (goal: at most 1.50)\n", open / bare);

    // Scrolling: each page read on its own, as the grid asks for it.
    const int last = model.rowCount() - 1;
    for (const auto &[name, row] : {std::pair{"middle", last / 2}, std::pair{"end", last - ScreenRows},
                                    std::pair{"start again", 0}}) {
        const double page = millisecondsOf([&] { formatRows(model, row, ScreenRows); });
        std::printf("scroll to %-12s       %8.2f ms\n", name, page);
    }
    // A header sort reads the list again in another order.
    for (const QString &order : {QStringLiteral("CL_NAME DESC"), QStringLiteral("TS_StartDate ASC")}) {
        const double sort = millisecondsOf([&] {
            model.setQuery(timesheetList(order));
            model.reopen();
            formatRows(model, 0, ScreenRows);
        });
        std::printf("sort by %-18s   %8.1f ms\n", qPrintable(order), sort);
    }
    ListCursor cursor = data.cursor();
    qsizetype read = 0;
    // What an export or a print reads, against one forward query over the same rows.
    const double export_ = millisecondsOf([&] {
        for (cursor.first(); !cursor.eof(); cursor.next())
            read += cursor.value(0).isNull() ? 0 : 1;
    });
    std::printf("every row through a cursor  %8.1f ms (%lld rows)\n", export_, static_cast<long long>(read));
    const double straight = millisecondsOf([&] {
        const auto statement = dmData->MainDB.prepare(timesheetList(QStringLiteral("TS_StartDate ASC")).sql());
        while (statement->step())
            for (int c = 0; c < statement->columnCount(); ++c)
                read += statement->value(c, nullptr).isNull() ? 0 : 1;
    });
    std::printf("the same in one plain query %8.1f ms\n", straight);
    // A search by a month of dates, the days bound as numbers as the page binds them.
    const double month = millisecondsOf([&] {
        ListQuery query = timesheetList(byClient);
        query.where = QStringLiteral("TS_STARTDATE >= :StartDate\r\n AND TS_ENDDATE <= :EndDate\r\n");
        query.params = {{QStringLiteral("StartDate"), Variant::dateTime(46300)},
                        {QStringLiteral("EndDate"), Variant::dateTime(46330)}};
        model.setQuery(query);
        model.reopen();
        formatRows(model, 0, ScreenRows);
    });
    std::printf("a month of dates (%7d)    %8.1f ms\n", model.rowCount(), month);
    std::printf("peak RSS                    %8ld MB  (goal: at most 150)\n", peakRssMegabytes());
    delete GlobalOptions;
    return 0;
}
