// A list page over a million timesheets: how long opening the timesheet list (timesheets
// joined with their projects and clients, sorted by client name) takes until its first
// screen of rows is formatted, against the bare ordered row-id query run through SQLite in
// the same process; then how long a page takes that scrolling brings into view and the list
// has not kept, a header sort, a search by a range of dates, and reading every row through
// the list's cursor against one plain query sorted alike; and the peak memory of the process.
// Every figure is the median of five runs; the runs of compared measures take turns.
//
//     build/bench/bench_listpage [program folder [timesheets]]
//
// Without a folder (or with "") the rows are generated into a temporary one (1,000 clients, 20,000
// projects, 1,000,000 timesheets unless given); a folder whose timesheets exist already is
// used as it is. Generating runs in a child process, so its memory does not count.

#include "DataModule.h"
#include "datagenerator.h"
#include "engine/statement.h"
#include "globaloptions.h"
#include "peakmemory.h"
#include "timing.h"
#include "widgets/listgridmodel.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

const int ScreenRows = 40;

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

// Reads as many other pages as the list keeps, spread over the list away from row, so that
// row's page must be fetched again.
void forgetPageOf(const ListGridModel &model, int row)
{
    const int stride = model.rowCount() / (ListData::CachedPages + 2);
    for (int i = 1; i <= ListData::CachedPages + 1; ++i)
        formatRows(model, (row + i * stride) % model.rowCount(), 1);
}

int timesheetCount()
{
    return int(dmData->MainDB.select(QStringLiteral("SELECT COUNT(*) FROM timesheet")).rows.first().first().toInteger());
}

}  // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir temporary;
    const QString folder = argc > 1 && *argv[1] ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const DataVolume volume{1000, 20000, argc > 2 ? std::atoi(argv[2]) : 1000000};
    if (!EnsureDataInChild(argc, argv, folder, volume)) {
        std::fprintf(stderr, "generating the rows failed\n");
        return 1;
    }
    QCoreApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    OpenDataModule(application, folder);
    const QString byClient = QStringLiteral("CL_NAME ASC");

    ListData data(dmData->MainDB.name());
    ListGridModel model(data);
    model.setColumns(timesheetColumns());
    int rows = 0;
    const auto [bare, open] = mediansInTurns(
        MedianRuns,
        [&] {
            const auto statement = dmData->MainDB.prepare(TimesheetListQuery(byClient).rowIdSql());
            rows = 0;
            while (statement->step())
                ++rows;
        },
        [&] {
            model.setQuery(TimesheetListQuery(byClient));
            model.reopen();
            formatRows(model, 0, ScreenRows);
        });

    std::printf("timesheets %d, list rows %d, bare query rows %d; medians of %d runs\n", timesheetCount(),
                model.rowCount(), rows, MedianRuns);
    std::printf("bare ordered row-id query   %8.1f ms\n", bare);
    std::printf("list open + first screen    %8.1f ms\n", open);
    std::printf("ratio                       %8.2f  (goal: at most 1.50)\n", open / bare);

    // Scrolling: a page the list has not kept, read as the grid asks for it.
    const int last = model.rowCount() - 1;
    for (const auto &[name, row] : {std::pair{"middle", last / 2}, std::pair{"end", last - ScreenRows},
                                    std::pair{"start again", 0}}) {
        std::vector<double> times;
        for (int run = 0; run < MedianRuns; ++run) {
            forgetPageOf(model, row);
            times.push_back(millisecondsOf([&] { formatRows(model, row, ScreenRows); }));
        }
        std::printf("scroll to %-12s       %8.2f ms\n", name, median(times));
    }
    // A header sort reads the list again in another order.
    const QStringList orders = {QStringLiteral("CL_NAME DESC"), QStringLiteral("TS_StartDate ASC")};
    auto sortBy = [&](const QString &order) {
        return [&model, order] {
            model.setQuery(TimesheetListQuery(order));
            model.reopen();
            formatRows(model, 0, ScreenRows);
        };
    };
    const auto sorts = mediansInTurns(MedianRuns, sortBy(orders[0]), sortBy(orders[1]));
    for (int i = 0; i < orders.size(); ++i)
        std::printf("sort by %-18s   %8.1f ms\n", qPrintable(orders[i]), sorts[i]);

    // What an export or a print reads, the list opened in its order first, against one
    // plain forward query over the same rows in the same order: both pay the sort.
    const QString byDate = QStringLiteral("TS_StartDate ASC");
    qsizetype read = 0;
    const auto [throughCursor, plain] = mediansInTurns(
        MedianRuns,
        [&] {
            model.setQuery(TimesheetListQuery(byDate));
            model.reopen();
            ListCursor cursor = data.cursor();
            for (cursor.first(); !cursor.eof(); cursor.next())
                for (int c = 0; c < cursor.fieldCount(); ++c)
                    read += cursor.value(c).isNull() ? 0 : 1;
        },
        [&] {
            const auto statement = dmData->MainDB.prepare(TimesheetListQuery(byDate).sql());
            while (statement->step())
                for (int c = 0; c < statement->columnCount(); ++c)
                    read += statement->value(c, nullptr).isNull() ? 0 : 1;
        });
    std::printf("open + every row, cursor    %8.1f ms\n", throughCursor);
    std::printf("the same in one plain query %8.1f ms  (ratio %.2f; %lld values read)\n", plain, throughCursor / plain,
                static_cast<long long>(read));
    // A search by a month of dates, the days bound as numbers as the page binds them.
    const double month = medianOf(MedianRuns, [&] {
        ListQuery query = TimesheetListQuery(byClient);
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
