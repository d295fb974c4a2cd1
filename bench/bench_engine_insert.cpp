// Writing rows one at a time through the engine's Table against the same inserts through
// SQLite's own interface in the same run: 100,000 timesheet rows in one transaction into a
// new table file, each way five times, the three ways taking turns; the median of each counts.
//
//     build/bench/bench_engine_insert [rows]

#include "createtables.h"
#include "core/guid.h"
#include "engine/database.h"
#include "engine/table.h"
#include "engine/tablefiles.h"
#include "timing.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
// The twelve timesheet columns, in the order both ways bind them. Entry c is SQLite parameter c +
// 1.
const char *const Columns[] = {"TS_PK",         "TS_StartDate",   "TS_StartTime", "TS_EndDate",
                               "TS_EndTime",    "TS_TotalDuration", "TS_Rate",    "TS_Billable",
                               "TS_TotalAmount", "TS_Notes",       "TS_CL",        "TS_PR"};
constexpr int ColumnCount = int(std::size(Columns));

// Only these values change from row to row; all other columns are constants.
struct Row {
    QString key;
    double day;
    QString notes;
};

// Rows are made before any timing, so key and text generation are not measured. The day cycles
// over 700 days: rows 0 and 700 both get 46000.
QList<Row> makeRows(int count)
{
    QList<Row> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.append({newGuidText(), 46000.0 + i % 700, QStringLiteral("Worked on item %1").arg(i)});
    return rows;
}

const QString ClientKey = QStringLiteral("{CLIENT-000001}");
const QString ProjectKey = QStringLiteral("{PROJECT-000001}");

// A new, empty timesheet table file in a folder of its own.
QString newTableFolder(QTemporaryDir &root, int run)
{
    const QString folder = root.filePath(QStringLiteral("run%1").arg(run));
    QDir().mkpath(folder);
    // The file and its table are made before the clock starts.
    TableFiles::create(folder, DataTableDefinition(QStringLiteral("timesheet.dat")));
    return folder;
}

// byName makes each value look up its column by name. Otherwise the field numbers are resolved
// once before the loop, and setValue takes those.
void insertThroughTable(const QString &folder, const QList<Row> &rows, bool byName)
{
    Database db(QStringLiteral("dbBench"));
    db.setDirectory(folder);
    db.connect();
    db.transaction([&] {
        Table table(db.name());
        table.setTableName(QStringLiteral("timesheet"));
        table.open();
        // requireField runs for both ways, but only once per run, outside the row loop.
        int field[ColumnCount];
        for (int c = 0; c < ColumnCount; ++c)
            field[c] = table.requireField(QString::fromLatin1(Columns[c]));
        const auto set = [&](int c, const Variant &value) {
            if (byName)
                table.setValue(QString::fromLatin1(Columns[c]), value);
            else
                table.setValue(field[c], value);
        };
        for (const Row &row : rows) {
            // append starts a row and post writes it. The time values are fractions of a day:
            // 0.375 is 9:00 and 0.5 is 12:00, so the duration is 0.125. The SQLite way binds the
            // same doubles and the same scaled integers.
            table.append();
            set(0, row.key);
            set(1, Variant::dateTime(row.day));
            set(2, Variant::dateTime(0.375));
            set(3, Variant::dateTime(row.day));
            set(4, Variant::dateTime(0.5));
            set(5, Variant::dateTime(0.125));
            set(6, Currency::fromScaled(600000));
            set(7, true);
            set(8, Currency::fromScaled(1800000));
            set(9, row.notes);
            set(10, ClientKey);
            set(11, ProjectKey);
            table.post();
        }
    });
}

// OK and DONE both pass, so this one check serves exec, prepare and step. Any other result ends
// the process.
void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        std::fprintf(stderr, "sqlite3: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 dies when the function returns.
void bindText(sqlite3_stmt *statement, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void insertThroughSqlite(const QString &folder, const QList<Row> &rows)
{
    sqlite3 *db = nullptr;
    // Without a create flag the open fails unless the file exists, and newTableFolder has made it.
    check(sqlite3_open_v2(QFile::encodeName(folder + QStringLiteral("/timesheet.dat")).constData(), &db,
                          SQLITE_OPEN_READWRITE, nullptr),
          db);
    // Journal and sync settings match the converter baseline. BEGIN IMMEDIATE takes the write lock
    // at the start.
    check(sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; BEGIN IMMEDIATE", nullptr, nullptr,
                       nullptr),
          db);
    QStringList columns, placeholders;
    for (int c = 0; c < ColumnCount; ++c) {
        columns << QString::fromLatin1(Columns[c]);
        // Numbered placeholders ?1 to ?12 tie each bind index to Columns' order.
        placeholders << QStringLiteral("?%1").arg(c + 1);
    }
    const QByteArray sql = QStringLiteral("INSERT INTO timesheet (%1) VALUES (%2)")
                               .arg(columns.join(QLatin1Char(',')), placeholders.join(QLatin1Char(',')))
                               .toUtf8();
    sqlite3_stmt *insert = nullptr;
    check(sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr), db);
    for (const Row &row : rows) {
        bindText(insert, 1, row.key);
        sqlite3_bind_double(insert, 2, row.day);
        sqlite3_bind_double(insert, 3, 0.375);
        sqlite3_bind_double(insert, 4, row.day);
        sqlite3_bind_double(insert, 5, 0.5);
        sqlite3_bind_double(insert, 6, 0.125);
        sqlite3_bind_int64(insert, 7, 600000);
        sqlite3_bind_int(insert, 8, 1);
        sqlite3_bind_int64(insert, 9, 1800000);
        bindText(insert, 10, row.notes);
        bindText(insert, 11, ClientKey);
        bindText(insert, 12, ProjectKey);
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // The row count is at least 1: a non-numeric argument reads as 0 and becomes 1.
    const int count = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 100000;
    const QList<Row> rows = makeRows(count);
    QTemporaryDir root;
    int run = 0;
    // Each insert goes into a new, empty table file, made before the clock starts.
    const auto timeInsert = [&](std::vector<double> &times, const std::function<void(const QString &)> &insert) {
        const QString folder = newTableFolder(root, run++);
        times.push_back(millisecondsOf([&] { insert(folder); }));
    };
    std::vector<double> sqliteTimes, byIndexTimes, byNameTimes;
    // The three ways take turns in each round, so changes in machine load spread across all of
    // them.
    for (int round = 0; round < MedianRuns; ++round) {
        timeInsert(sqliteTimes, [&](const QString &folder) { insertThroughSqlite(folder, rows); });
        timeInsert(byIndexTimes, [&](const QString &folder) { insertThroughTable(folder, rows, false); });
        timeInsert(byNameTimes, [&](const QString &folder) { insertThroughTable(folder, rows, true); });
    }
    // Milliseconds are turned into seconds. Each ratio printed below is that way's time over
    // SQLite's.
    const double sqlite = median(sqliteTimes) / 1000;
    const double byIndex = median(byIndexTimes) / 1000;
    const double byName = median(byNameTimes) / 1000;
    std::printf("%d rows in one transaction, medians of %d runs\n", count, MedianRuns);
    std::printf("  sqlite3 directly          %9.0f rows/s\n", count / sqlite);
    std::printf("  Table, fields by index    %9.0f rows/s   %.2fx the time of sqlite3\n", count / byIndex, byIndex / sqlite);
    std::printf("  Table, fields by name     %9.0f rows/s   %.2fx the time of sqlite3\n", count / byName, byName / sqlite);
    return 0;
}
