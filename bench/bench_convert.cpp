// The converter on a previous-version folder of real size: 1k clients, 20k projects, 1M
// timesheets, 100k expenses and 100k trips. Times the whole run in the converter's window
// against inserting the same destination rows through SQLite directly in one transaction,
// five times each, the two taking turns, each into new tables; prints the medians, their
// ratio and the largest peak memory of a conversion run.
//
//     build-bench/bench/bench_convert [divisor]
//
// A divisor makes every table that many times smaller, for a quick look.

#include "Main.h"
#include "createtables.h"
#include "peakmemory.h"
#include "seams/prompter.h"
#include "timing.h"
#include "widgets/directoryedit.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// Row counts for the generated source tables. A divisor argument above 1 divides all five by
// integer division, so a divisor of 3 turns 1000 clients into 333.
int Clients = 1000;
int Projects = 20000;
int Timesheets = 1000000;
int Expenses = 100000;
int Trips = 100000;

// Prints what failed, with SQLite's message for db when db is not null, and ends the process with
// status 1. Every SQLite failure in the generator and the baseline ends here.
[[noreturn]] void fail(sqlite3 *db, const char *what)
{
    std::fprintf(stderr, "%s: %s\n", what, db ? sqlite3_errmsg(db) : "");
    std::exit(1);
}

// Runs one statement whose results are not needed. Any result other than SQLITE_OK ends the
// process and names the statement.
void run(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db, sql);
}

// One previous-version table file, filled row by row through a prepared INSERT.
class SourceTable {
public:
    // Opens the file, creating it if it does not exist, and creates its table. It then opens a
    // transaction that stays open until the destructor and prepares the insert once, so each row
    // only binds and steps. A whole table's rows are therefore written in a single commit.
    SourceTable(const QString &folder, const char *file, const char *create, const char *insert)
    {
        if (sqlite3_open(QDir(folder).filePath(QString::fromLatin1(file)).toUtf8().constData(), &m_db) != SQLITE_OK)
            fail(m_db, file);
        run(m_db, create);
        run(m_db, "BEGIN");
        if (sqlite3_prepare_v2(m_db, insert, -1, &m_insert, nullptr) != SQLITE_OK)
            fail(m_db, insert);
    }
    // The statement is finalized, then the transaction is committed and the file closed. The
    // braces around each table in generateSource decide when that table's rows reach its file.
    ~SourceTable()
    {
        sqlite3_finalize(m_insert);
        run(m_db, "COMMIT");
        sqlite3_close(m_db);
    }
    // Binds a 1-based column. SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary such as
    // the result of id() may die once the call returns. Returning *this lets one row's binds chain
    // up to insert().
    SourceTable &text(int column, const QByteArray &value)
    {
        sqlite3_bind_text(m_insert, column, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    SourceTable &number(int column, double value)
    {
        sqlite3_bind_double(m_insert, column, value);
        return *this;
    }
    SourceTable &integer(int column, qint64 value)
    {
        sqlite3_bind_int64(m_insert, column, value);
        return *this;
    }
    // sqlite3_reset keeps the bindings, so a column that is not bound again would keep the
    // previous row's value. Every loop here binds all columns.
    void insert()
    {
        if (sqlite3_step(m_insert) != SQLITE_DONE)
            fail(m_db, "insert");
        sqlite3_reset(m_insert);
    }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_insert = nullptr;
};

// Pads n with zeros to six digits after the prefix: id("P", 42) gives "P000042", and id("", 42)
// gives "000042". Numbers longer than six digits are kept whole, not cut.
QByteArray id(const char *prefix, int n)
{
    return QByteArray(prefix) + QByteArray::number(n).rightJustified(6, '0');
}

// The generator is seeded with 42, so every run writes the same rows. Dates and times are day
// numbers held as doubles, with the time of day as the fraction.
void generateSource(const QString &folder)
{
    QRandomGenerator random(42);
    const double firstDay = 36526;  // 1 January 2000
    {
        SourceTable t(folder, "client.dat",
                      "CREATE TABLE CLIENT (CLIENTID VARCHAR(10) PRIMARY KEY, NAME VARCHAR(60), CONTACTNAME VARCHAR(40), "
                      "CONTACTEMAIL VARCHAR(60), CONTACTNO VARCHAR(20), NOTES TEXT, ADDRESS VARCHAR(60), "
                      "SUBURB VARCHAR(30), POSTCODE VARCHAR(10), STATE VARCHAR(10))",
                      "INSERT INTO CLIENT VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Clients differ only in key and name. Every other column holds the same text.
        for (int c = 1; c <= Clients; ++c)
            t.text(1, id("C", c)).text(2, "Client " + id("", c)).text(3, "Contact person").text(4, "contact@example.com")
                .text(5, "03 9555 0100").text(6, "Notes about the client").text(7, "1 High Street").text(8, "Richmond")
                .text(9, "3121").text(10, "VIC").insert();
    }
    {
        SourceTable t(folder, "project.dat",
                      "CREATE TABLE PROJECT (PROJECTID VARCHAR(10) PRIMARY KEY, NAME VARCHAR(60), STATUS VARCHAR(20), "
                      "TYPEID CHAR(1), CLIENTID VARCHAR(10), LINKPROJECTID VARCHAR(10), DESCRIPTION TEXT, "
                      "STARTDATE DATE, ENDDATE DATE, RATE MONEY)",
                      "INSERT INTO PROJECT VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // A project and two sub-projects under it, the three under one client.
        for (int p = 1; p <= Projects; ++p) {
            // top is the first project of its group of three: p = 1, 2, 3 give 1, and p = 5 gives
            // 5 - 4 % 3 = 4. The top project gets type "P" and the two after it "S". All three
            // link to top and belong to client 1 + (top / 3) % Clients, so top 4 gives client
            // "C000002".
            const int top = p - (p - 1) % 3;
            t.text(1, id("P", p)).text(2, "Project " + id("", p)).text(3, "Active").text(4, p == top ? "P" : "S")
                .text(5, id("C", 1 + (top / 3) % Clients)).text(6, id("P", top)).text(7, "What the project is about")
                .number(8, firstDay + p % 3000).number(9, firstDay + p % 3000 + 90).number(10, 85.5).insert();
        }
    }
    {
        SourceTable t(folder, "timesheet.dat",
                      "CREATE TABLE TIMESHEET (TIMESHEETID INTEGER PRIMARY KEY, STARTTIME DATETIME, ENDTIME DATETIME, "
                      "DURATION DATETIME, PAUSETIME DATETIME, DESCRIPTION TEXT, PROJECTID VARCHAR(10), "
                      "LINKPROJECTID VARCHAR(10))",
                      "INSERT INTO TIMESHEET VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        // Each row starts on a random day among 8000 after firstDay, at a random quarter hour. It
        // lasts 1 to 32 quarter hours, because bounded(32) gives 0 to 31. Both project columns
        // hold the same random project, and the pause is always 0.
        for (int s = 1; s <= Timesheets; ++s) {
            const double start = firstDay + random.bounded(8000) + random.bounded(96) / 96.0;
            const double length = (1 + random.bounded(32)) / 96.0;
            const QByteArray project = id("P", 1 + random.bounded(Projects));
            t.integer(1, s).number(2, start).number(3, start + length).number(4, length).number(5, 0)
                .text(6, "Worked on the design and wrote it up").text(7, project).text(8, project).insert();
        }
    }
    {
        SourceTable t(folder, "expense.dat",
                      "CREATE TABLE EXPENSE (EXPENSEID INTEGER PRIMARY KEY, CREDITAMOUNT MONEY, DEBITAMOUNT MONEY, "
                      "CATEGORYCODE INTEGER, PAYTYPECODE INTEGER, EXPDATE DATE, DESCRIPTION TEXT, "
                      "REFERENCENO VARCHAR(20), PROJECTID VARCHAR(10), LINKPROJECTID VARCHAR(10))",
                      "INSERT INTO EXPENSE VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Every fourth expense is a credit of 120.25 with no debit; the others are debits of
        // 35.1234. Category codes run 1 to 10 and pay types 1 to 5, the same counts the code table
        // gets below.
        for (int e = 1; e <= Expenses; ++e) {
            const bool credit = e % 4 == 0;
            const QByteArray project = id("P", 1 + random.bounded(Projects));
            t.integer(1, e).number(2, credit ? 120.25 : 0).number(3, credit ? 0 : 35.1234).integer(4, 1 + e % 10)
                .integer(5, 1 + e % 5).number(6, firstDay + e % 8000).text(7, "Printer paper").text(8, id("R", e))
                .text(9, project).text(10, project).insert();
        }
    }
    {
        SourceTable t(folder, "vehicle.dat",
                      "CREATE TABLE VEHICLE (TRIPID INTEGER PRIMARY KEY, TRIPDATE DATE, START INTEGER, \"END\" INTEGER, "
                      "TRIPTYPECODE INTEGER, DESCRIPTION TEXT, PROJECTID VARCHAR(10), LINKPROJECTID VARCHAR(10))",
                      "INSERT INTO VEHICLE VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        // Odometer readings rise 30 per trip, and each trip covers 25: trip 1 runs from 10030 to
        // 10055. END is quoted because it is an SQL keyword.
        for (int v = 1; v <= Trips; ++v) {
            const QByteArray project = id("P", 1 + random.bounded(Projects));
            t.integer(1, v).number(2, firstDay + v % 8000).integer(3, 10000 + v * 30).integer(4, 10000 + v * 30 + 25)
                .integer(5, 1 + v % 4).text(6, "Client visit").text(7, project).text(8, project).insert();
        }
    }
    // This table is not in a block of its own, so its rows are committed when generateSource
    // returns.
    SourceTable codes(folder, "code.dat",
                      "CREATE TABLE CODE (CODETYPE VARCHAR(10), CODEVALUE INTEGER, DESCRIPTION VARCHAR(60), "
                      "PRIMARY KEY (CODETYPE, CODEVALUE))",
                      "INSERT INTO CODE VALUES (?, ?, ?)");
    for (const auto &[type, count] : {std::pair{"INCCAT", 10}, std::pair{"EXPCAT", 10}, std::pair{"PAYTYPE", 5},
                                      std::pair{"TRIPTYPE", 4}})
        for (int value = 1; value <= count; ++value)
            codes.text(1, type).integer(2, value).text(3, QByteArray(type) + ' ' + QByteArray::number(value)).insert();
}

// Creates every table file of the destination layout in folder, empty.
void createTrackerTables(const QString &folder)
{
    for (const QString &file : DataTableFileNames())
        CreateDataTable(folder, file);
}

// The processor time the process has used, in seconds: less disturbed than the clock by
// other work on the machine.
double cpuSeconds()
{
    // User plus system time of this process, so the processor figures include time spent in the
    // kernel.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// seconds is clock time and cpu is processor time, each for one timed run.
struct Timing {
    double seconds;
    double cpu;
};

// The baseline: the converted rows inserted into empty tables through SQLite directly,
// one prepared INSERT per table, all in one transaction.
Timing insertDirectly(const QString &converted, const QString &empty, qint64 &rows)
{
    // An in-memory connection serves only as the host for attached files. Each table file is
    // attached twice: the converted copy as from_<table> and the empty one as to_<table>. The name
    // is the file name without its last four characters, so "timesheet.dat" gives "timesheet". All
    // of this happens before the clock starts.
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    for (const QString &file : DataTableFileNames()) {
        const QByteArray table = file.chopped(4).toUtf8();
        for (const auto &[folder, schema] : {std::pair{converted, QByteArray("from_")}, std::pair{empty, QByteArray("to_")}}) {
            const QByteArray attach = "ATTACH '" + QDir(folder).filePath(file).toUtf8() + "' AS " + schema + table;
            run(db, attach.constData());
        }
        // Each destination file gets a rollback journal and full syncs, so the baseline pays for
        // durable writes.
        run(db, ("PRAGMA to_" + table + ".journal_mode=DELETE").constData());
        run(db, ("PRAGMA to_" + table + ".synchronous=FULL").constData());
    }
    // rows counts the rows copied across all tables. It is reset on each call, so the count
    // printed is the last run's.
    rows = 0;
    QElapsedTimer timer;
    timer.start();
    const double cpu = cpuSeconds();
    // A single transaction spans every attached destination file.
    run(db, "BEGIN");
    for (const QString &file : DataTableFileNames()) {
        const QByteArray table = file.chopped(4).toUtf8();
        sqlite3_stmt *read = nullptr, *insert = nullptr;
        // The number of placeholders follows the source's column count, so 3 columns give "?, ?,
        // ?". Because the INSERT has no column list, the destination columns are filled by
        // position.
        sqlite3_prepare_v2(db, ("SELECT * FROM from_" + table + "." + table).constData(), -1, &read, nullptr);
        const int columns = sqlite3_column_count(read);
        QByteArray marks = "?";
        for (int c = 1; c < columns; ++c)
            marks += ", ?";
        if (sqlite3_prepare_v2(db, ("INSERT INTO to_" + table + "." + table + " VALUES (" + marks + ")").constData(), -1,
                               &insert, nullptr) != SQLITE_OK)
            fail(db, "prepare insert");
        // sqlite3_column_value carries each value with its stored type, so nothing passes through
        // text on the way.
        while (sqlite3_step(read) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                sqlite3_bind_value(insert, c + 1, sqlite3_column_value(read, c));
            if (sqlite3_step(insert) != SQLITE_DONE)
                fail(db, "insert");
            sqlite3_reset(insert);
            ++rows;
        }
        sqlite3_finalize(read);
        sqlite3_finalize(insert);
    }
    run(db, "COMMIT");
    // Both times are taken after COMMIT, so the commit's writes and syncs are counted.
    const Timing timing{timer.elapsed() / 1000.0, cpuSeconds() - cpu};
    sqlite3_close(db);
    return timing;
}

// Any message box would wait for a click that never comes: show it on the console.
class ConsolePrompter : public Prompter {
public:
    // Any message is taken as a failure, and main returns 1 after the run that raised it. Ok is
    // returned so the caller goes on without waiting.
    Answer showMessage(Kind, const QString &text, Buttons) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        failed = true;
        return Answer::Ok;
    }
    bool failed = false;
};
}  // namespace

int main(int argc, char *argv[])
{
    // The window can be made without a display. A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // A missing or non-numeric argument reads as 0, and it leaves the sizes unchanged just as 1
    // does.
    if (const int divisor = application.arguments().value(1).toInt(); divisor > 1)
        for (int *rows : {&Clients, &Projects, &Timesheets, &Expenses, &Trips})
            *rows /= divisor;
    QTemporaryDir root;
    const QString source = root.filePath(QStringLiteral("old data"));
    QDir().mkpath(source);
    // A folder of new, empty tracker tables.
    int folders = 0;
    // Each call makes a new numbered folder ("tables 1", "tables 2", and so on) holding empty
    // tracker tables.
    const auto newTrackerFolder = [&] {
        const QString folder = root.filePath(QStringLiteral("tables %1").arg(++folders));
        QDir().mkpath(folder);
        createTrackerTables(folder);
        return folder;
    };

    QElapsedTimer timer;
    timer.start();
    generateSource(source);
    std::printf("source generated in %.1f s: %d clients, %d projects, %d timesheets, %d expenses, %d trips\n",
                timer.elapsed() / 1000.0, Clients, Projects, Timesheets, Expenses, Trips);
    // Peak memory after generation and before any conversion, printed beside the conversion's
    // peak.
    const long rssBefore = peakRssMegabytes();

    // The prompter is installed before the window exists, so all of its messages reach the
    // console.
    ConsolePrompter prompter;
    Prompter::setCurrent(&prompter);
    TMainForm window;
    window.SourceFolder->setText(source);
    window.show();
    // The first conversion's tables are what the direct inserts copy.
    QString converted;
    qint64 rows = 0;
    std::vector<double> seconds, cpus, directSeconds, directCpus;
    double peakMegabytes = 0;
    // Each round times a conversion into a new folder, then a direct insert into another new
    // folder, so the two ways alternate.
    for (int run = 0; run < MedianRuns; ++run) {
        const QString destination = newTrackerFolder();
        window.DestFolder->setText(destination);
        // The conversion's own peak, not the direct inserts' or an earlier run's.
        resetPeak();
        timer.restart();
        const double cpu = cpuSeconds();
        window.ButtonConvertClick();
        seconds.push_back(timer.elapsed() / 1000.0);
        cpus.push_back(cpuSeconds() - cpu);
        // The largest of the runs' peaks. resetPeak before each run keeps an earlier run from
        // counting.
        peakMegabytes = std::max(peakMegabytes, megabytes("VmHWM"));
        if (prompter.failed)
            return 1;
        // The first run's output is kept as the source of every baseline run. Later outputs are
        // deleted to save disk space.
        if (converted.isEmpty())
            converted = destination;
        else
            QDir(destination).removeRecursively();

        const QString direct = newTrackerFolder();
        const Timing baseline = insertDirectly(converted, direct, rows);
        directSeconds.push_back(baseline.seconds);
        directCpus.push_back(baseline.cpu);
        QDir(direct).removeRecursively();
    }
    const Timing conversion{median(seconds), median(cpus)};
    const Timing baseline{median(directSeconds), median(directCpus)};
    std::printf("rows inserted directly: %lld; medians of %d runs\n", static_cast<long long>(rows), MedianRuns);
    // The log's last line is printed, showing how the conversion ended.
    std::printf("conversion          %8.1f s  (processor %.1f s; log ends: %s)\n", conversion.seconds, conversion.cpu,
                qPrintable(window.Log->toPlainText().section(QLatin1Char('\n'), -1)));
    std::printf("direct insert       %8.1f s  (processor %.1f s)\n", baseline.seconds, baseline.cpu);
    // Both ratios are conversion over direct insert, so 2.00 means the conversion took twice as
    // long.
    std::printf("ratio               %8.2f    (processor %.2f; goal: at most 2.00)\n", conversion.seconds / baseline.seconds,
                conversion.cpu / baseline.cpu);
    std::printf("peak RSS            %8.0f MB  (before the runs %ld MB; goal: at most 100 MB)\n", peakMegabytes,
                rssBefore);
    return 0;
}
