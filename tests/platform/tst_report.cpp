/*
 * Checks Report, which reads a text template of bands and items, fills them from registered data
 * sets and prepares pages of positioned texts. The data comes either from MemoryData sets or from
 * Query objects over table files in a temporary folder. Templates are either shipped files found
 * through QUORVEL_SOURCE_DIR or text written to a temporary file. The tests compare each prepared
 * page's texts and item boxes, measured in millimetres, covering line breaks and wrapping, page
 * breaks with repeated headers, master and detail bands, totals, locale forms, variables and
 * template errors. A fake clock and the US English locale are set once, so dates and numbers print
 * the same on every run.
 */
#include "core/error.h"
#include "engine/database.h"
#include "engine/memorydata.h"
#include "engine/query.h"
#include "engine/tablefiles.h"
#include "reports/printtext.h"
#include "reports/report.h"
#include "seams/clock.h"
#include "tempfolder.h"
#include "fakeclock.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTest>

#include <limits>

namespace {

// Templates that ship with the application are found under the source folder named in
// QUORVEL_SOURCE_DIR.
QString shippedTemplate(const QString &name)
{
    return QDir(qEnvironmentVariable("QUORVEL_SOURCE_DIR")).filePath(QStringLiteral("app/reports/") + name);
}

// Always writes to the same file name, which contains a space, so each folder holds one template;
// a file that cannot be written ends the whole run through qFatal.
QString writeTemplate(const TempFolder &folder, const QString &text)
{
    const QString path = folder.file(QStringLiteral("test report.frf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(text.toUtf8());
    return path;
}

// The one record the notes viewer prints.
void fillNotes(MemoryData &notes, const QString &client, const QString &project, const QString &text)
{
    notes.addField(QStringLiteral("CL_Name"), FieldType::String, 50);
    notes.addField(QStringLiteral("PR_Name"), FieldType::String, 50);
    notes.addField(QStringLiteral("Notes"), FieldType::Memo);
    // Fields are added before open, and the record is appended, filled and posted after it.
    notes.open();
    notes.append();
    notes.setValue(QStringLiteral("CL_Name"), client);
    notes.setValue(QStringLiteral("PR_Name"), project);
    notes.setValue(QStringLiteral("Notes"), text);
    notes.post();
}

// A list page's rows: a name, a rate and a date per record.
void fillClients(MemoryData &clients, int count)
{
    clients.addField(QStringLiteral("CL_Name"), FieldType::String, 50);
    clients.addField(QStringLiteral("CL_DefaultRate"), FieldType::Currency);
    clients.addField(QStringLiteral("CL_Since"), FieldType::Date);
    clients.open();
    for (int i = 1; i <= count; ++i) {
        clients.append();
        clients.setValue(QStringLiteral("CL_Name"), QStringLiteral("Client %1").arg(i));
        // Rate i * 12345 scaled: client 1 has 1.2345, which prints as 1.23, and client 2 has
        // 2.469, which prints as 2.47.
        clients.setValue(QStringLiteral("CL_DefaultRate"), Currency::fromScaled(i * 12345));
        // Dates are whole days after the first day of the year, one more for each record.
        clients.setValue(QStringLiteral("CL_Since"), Variant::dateTime(DateTimeValue::encodeDate(2026, 1, 1) + i));
        clients.post();
    }
}

// One master record, named Alpha.
void fillMaster(MemoryData &master)
{
    master.addField(QStringLiteral("Name"), FieldType::String, 20);
    master.open();
    master.append();
    master.setValue(QStringLiteral("Name"), QStringLiteral("Alpha"));
    master.post();
}

// Band heights and item boxes are in millimetres: each text item gives x, y, width and height,
// then a quoted text with bracketed references, then options such as bold or right.
const char *const ListTemplate = R"(title "List Clients Report"
margins 15 15 15 15
band ReportTitle 12
  text 0 0 180 9 "[Title]" bold size 14 center
band ColumnHeader 8
  text 0 0 60 6 "Client" bold
  text 60 0 40 6 "Rate" bold right
  text 105 0 40 6 "Since" bold
  line 0 7 180 7
band MasterData ReporterDataset 6
  text 0 0 60 6 "[ReporterDataset.CL_Name]"
  text 60 0 40 6 "[ReporterDataset.CL_DefaultRate]" right
  text 105 0 40 6 "[ReporterDataset.CL_Since]"
band PageFooter 8
  text 0 2 180 5 "Page [Page] of [Pages]" right
)";

// Gathers the texts of every page, in page order.
QStringList allTexts(const PreparedReport &report)
{
    QStringList texts;
    for (const PreparedPage &page : report.pages)
        texts << page.texts();
    return texts;
}

TableDef projectTable()
{
    TableDef def;
    def.name = QStringLiteral("Project");
    def.keyField = QStringLiteral("PR_PK");
    def.fields = {{QStringLiteral("PR_PK"), FieldType::String, 38, true, 1},
                  {QStringLiteral("PR_CL"), FieldType::String, 38, false, 2},
                  {QStringLiteral("PR_Name"), FieldType::String, 50, false, 3}};
    return def;
}

TableDef timesheetTable()
{
    TableDef def;
    def.name = QStringLiteral("Timesheet");
    def.keyField = QStringLiteral("TS_PK");
    def.fields = {{QStringLiteral("TS_PK"), FieldType::String, 38, true, 1},
                  {QStringLiteral("TS_CL"), FieldType::String, 38, false, 2},
                  {QStringLiteral("TS_PR"), FieldType::String, 38, false, 3},
                  {QStringLiteral("TS_StartDate"), FieldType::Date, 0, false, 4},
                  {QStringLiteral("TS_TotalAmount"), FieldType::Currency, 0, false, 5},
                  {QStringLiteral("TS_TotalDuration"), FieldType::DateTime, 0, false, 6}};
    return def;
}

// Client C1's projects Alpha, Beta (no timesheets) and Gamma, C2's Delta, and their
// timesheets; the detail query follows the master, which lists C1's projects by name.
struct ProjectTimesheets {
    // The tables are created as files before connect, so the database finds both of them.
    ProjectTimesheets()
    {
        TableFiles::create(folder.path(), projectTable());
        TableFiles::create(folder.path(), timesheetTable());
        db.setDirectory(folder.path());
        db.connect();
        project("{P1}", "{C1}", "Alpha");
        project("{P2}", "{C1}", "Beta");
        project("{P3}", "{C1}", "Gamma");
        project("{P4}", "{C2}", "Delta");
        timesheet("{T1}", "{C1}", "{P1}", 3, 725, 20 * 60);
        timesheet("{T2}", "{C1}", "{P1}", 2, 1250, 5 * 60 + 30);
        timesheet("{T3}", "{C1}", "{P3}", 4, 10000, 45);
        timesheet("{T4}", "{C2}", "{P4}", 4, 999, 60);

        // Only C1's projects, sorted by name: Alpha, Beta, Gamma.
        master.setSql(QStringLiteral("SELECT * FROM PROJECT WHERE PR_CL = :PR_CL ORDER BY PR_Name"));
        master.setParam(QStringLiteral("PR_CL"), QStringLiteral("{C1}"));
        master.open();
        // The detail's parameters are named after the master's PR_CL and PR_PK columns.
        detail.setSql(QStringLiteral("SELECT * FROM TIMESHEET WHERE (TS_CL = :PR_CL) AND (TS_PR = :PR_PK) "
                                     "ORDER BY TS_STARTDATE"));
        // The master is linked before the detail opens.
        detail.setMaster(&master);
        detail.open();
        // These names are the ones the templates refer to.
        report.registerDataSet(QStringLiteral("ProjectDataset"), &master);
        report.registerDataSet(QStringLiteral("TimesheetDataset"), &detail);
    }

    void project(const char *key, const char *client, const char *name)
    {
        db.execute(QStringLiteral("INSERT INTO Project (PR_PK, PR_CL, PR_Name) VALUES (:k, :c, :n)"),
                   {{"k", key}, {"c", client}, {"n", name}});
    }

    void timesheet(const char *key, const char *client, const char *project, int day, qint64 cents, int minutes)
    {
        // Amounts are given in cents and scaled up by 100 more, so 725 becomes 7.25; durations are
        // fractions of a day, so 20 * 60 minutes is 1200 / 1440 of a day and prints as 20:00.
        db.execute(QStringLiteral("INSERT INTO Timesheet VALUES (:k, :c, :p, :d, :a, :t)"),
                   {{"k", key}, {"c", client}, {"p", project},
                    {"d", Variant::dateTime(DateTimeValue::encodeDate(2026, 3, day))},
                    {"a", Currency::fromScaled(cents * 100)},
                    {"t", Variant::dateTime(minutes / 1440.0)}});
    }

    // Declared first, so the folder exists before the database opens its files and is removed only
    // after the queries and the database are gone.
    TempFolder folder;
    Database db{QStringLiteral("dbReport")};
    Query master{QStringLiteral("dbReport")};
    Query detail{QStringLiteral("dbReport")};
    Report report;
};

}  // namespace

class ReportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void notesReportPrintsItsOneRecord_data();
    void notesReportPrintsItsOneRecord();
    void longNotesGoOnToTheNextPages();
    void longListRepeatsColumnHeadersOnEveryPage();
    void valuesPrintInTheLocalesForms_data();
    void valuesPrintInTheLocalesForms();
    void detailFollowsEachMasterRecord();
    void totalsAddUpPerMasterAndForTheReport();
    void detailHeaderRepeatsAfterAPageBreak();
    void cellsWrapInsteadOfCutting_data();
    void cellsWrapInsteadOfCutting();
    void grownRowsStartTheNextPageWhole();
    void totalStaysWithItsLastRecord_data();
    void totalStaysWithItsLastRecord();
    void totalPastTheRangeIsAnError_data();
    void totalPastTheRangeIsAnError();
    void variablesAreAskedByTheirExactName();
    void unknownDataSetOrFieldNamesTheTemplateLine_data();
    void unknownDataSetOrFieldNamesTheTemplateLine();

private:
    // A fixed current time, so the printed date and time never change; it is a member because the
    // clock is set from its address and must outlive every test.
    FakeClock m_clock{QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7))};
};

void ReportTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Clock::setCurrent(&m_clock);
}

void ReportTest::notesReportPrintsItsOneRecord_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QStringList>("lines");

    // \r\n, \n and a lone \r each end a line, and both the blank line and the leading spaces are
    // kept.
    QTest::newRow("lines kept") << "First line\r\nSecond line\n\n    indented\rlast"
                                << QStringList{"First line", "Second line", "", "    indented", "last"};
    // Empty notes still print one empty line.
    QTest::newRow("empty notes") << "" << QStringList{""};
}

void ReportTest::notesReportPrintsItsOneRecord()
{
    QFETCH(QString, notes);
    QFETCH(QStringList, lines);
    MemoryData data;
    fillNotes(data, QStringLiteral("Acme & Sons"), QStringLiteral("Web site"), notes);
    Report report;
    report.setTitle(QStringLiteral("View Notes Report"));
    report.registerDataSet(QStringLiteral("NotesDataset"), &data);
    report.loadFromFile(shippedTemplate(QStringLiteral("notesreportform.frf")));

    const QStringList expected = QStringList{"View Notes Report", "Client:", "Acme & Sons", "Project:", "Web site",
                                             "Notes:"}
                                 + lines + QStringList{"3/2/2026 9:05:07 AM", "Page 1 of 1"};
    // Printing twice prints the same single record each time.
    for (int run = 0; run < 2; ++run) {
        // Preparing a second time reads the data set from its start again and prints the same
        // single record.
        const PreparedReport &prepared = report.prepare();
        QCOMPARE(prepared.pages.size(), 1);
        QCOMPARE(prepared.pages.first().texts(), expected);
    }

    // The note's lines stand one under the other, below the caption "Notes:".
    const QList<PreparedItem> &items = report.preparedReport().pages.first().items;
    const auto caption = std::find_if(items.begin(), items.end(),
                                      [](const PreparedItem &item) { return item.text == "Notes:"; });
    QVERIFY(caption != items.end());
    // Each line starts at the caption's left edge and no higher than the bottom of the line above;
    // 0.001 mm allows for rounding.
    double bottom = caption->box.bottom();
    for (auto line = caption + 1; line != caption + 1 + lines.size(); ++line) {
        QCOMPARE(line->box.left(), caption->box.left());
        QVERIFY(line->box.top() >= bottom - 0.001);
        bottom = line->box.bottom();
    }
}

void ReportTest::longNotesGoOnToTheNextPages()
{
    QStringList lines;
    // 150 short lines followed by one paragraph of 300 words, more than one page can hold.
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("line %1").arg(i);
    QStringList words;
    for (int i = 1; i <= 300; ++i)
        words << QStringLiteral("word%1").arg(i);
    const QString paragraph = words.join(QLatin1Char(' '));
    MemoryData data;
    fillNotes(data, QStringLiteral("Acme"), QString(), lines.join(QLatin1Char('\n')) + "\n" + paragraph);
    Report report;
    report.registerDataSet(QStringLiteral("NotesDataset"), &data);
    report.loadFromFile(shippedTemplate(QStringLiteral("notesreportform.frf")));
    const PreparedReport &prepared = report.prepare();

    const qsizetype pages = prepared.pages.size();
    QVERIFY(pages >= 3);
    QStringList printed;
    for (qsizetype i = 0; i < pages; ++i) {
        QStringList texts = prepared.pages.at(i).texts();
        // Each page ends with its page number, which comes after the printed date and time.
        QCOMPARE(texts.takeLast(), QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages));
        texts.removeLast();  // the date and time
        printed << texts;
    }
    // The captions and the client print once, on the first page only.
    QCOMPARE(printed.mid(0, 6), (QStringList{"View Notes Report", "Client:", "Acme", "Project:", "", "Notes:"}));
    QCOMPARE(printed.mid(6, lines.size()), lines);
    const QStringList wrapped = printed.mid(6 + lines.size());
    QVERIFY(wrapped.size() > 1);
    // Joining the wrapped pieces with spaces gives the paragraph back, so lines break only at
    // spaces and no word is lost.
    QCOMPARE(wrapped.join(QLatin1Char(' ')), paragraph);
}

void ReportTest::longListRepeatsColumnHeadersOnEveryPage()
{
    TempFolder folder;
    MemoryData clients;
    fillClients(clients, 100);
    // The current row is moved so the test can check that printing leaves it where it was.
    clients.setRecNo(42);
    Report report;
    report.setTitle(QStringLiteral("List Clients Report"));
    report.registerDataSet(QStringLiteral("ReporterDataset"), &clients);
    report.loadFromFile(writeTemplate(folder, QString::fromUtf8(ListTemplate)));
    const PreparedReport &prepared = report.prepare();

    // A4 less margins and footer leaves 259 mm: 39 rows under the title, then 41 a page.
    QCOMPARE(prepared.pages.size(), 3);
    const QStringList header{"Client", "Rate", "Since"};
    QStringList names;
    for (qsizetype i = 0; i < prepared.pages.size(); ++i) {
        QStringList texts = prepared.pages.at(i).texts();
        if (i == 0)
            QCOMPARE(texts.takeFirst(), QStringLiteral("List Clients Report"));
        QCOMPARE(texts.mid(0, 3), header);
        QCOMPARE(texts.last(), QStringLiteral("Page %1 of 3").arg(i + 1));
        // After the three header texts, each row gives three texts and the page number comes last,
        // so every third text from index 3 is a client name.
        for (qsizetype row = 3; row + 3 < texts.size(); row += 3)
            names << texts.at(row);
        // Every item except the page number must end above 297 - 15 - 8 = 274 mm, the A4 height
        // less the bottom margin and the footer band.
        for (const PreparedItem &item : prepared.pages.at(i).items)
            if (!item.text.startsWith(QLatin1String("Page ")))
                QVERIFY2(item.box.bottom() <= 297 - 15 - 8 + 0.001, qPrintable(item.text));
    }
    QStringList expected;
    for (int i = 1; i <= 100; ++i)
        expected << QStringLiteral("Client %1").arg(i);
    QCOMPARE(names, expected);
    const QStringList first = prepared.pages.first().texts();
    // The title, then the header, then client 1, whose rate 1.2345 prints as 1.23.
    QCOMPARE(first.mid(4, 3), (QStringList{"Client 1", "1.23", "1/2/2026"}));
    QCOMPARE(clients.recNo(), 42);  // the list's current row stays
}

void ReportTest::valuesPrintInTheLocalesForms_data()
{
    QTest::addColumn<Variant>("value");
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QString>("text");

    const TDateTime day = DateTimeValue::encodeDate(2026, 3, 2);
    const TDateTime nine = DateTimeValue::encodeTime(9, 0);
    QTest::newRow("text") << Variant("Acme") << FieldType::String << "Acme";
    QTest::newRow("null") << Variant::null() << FieldType::Currency << "";
    QTest::newRow("money") << Variant(Currency::fromScaled(12345000)) << FieldType::Currency << "1,234.50";
    // 12.345 rounds down to 12.34 and 12.355 rounds up to 12.36: ties go to the even digit.
    QTest::newRow("money half to even, down") << Variant(Currency::fromScaled(123450)) << FieldType::Currency << "12.34";
    QTest::newRow("money half to even, up") << Variant(Currency::fromScaled(123550)) << FieldType::Currency << "12.36";
    QTest::newRow("negative money") << Variant(Currency::fromScaled(-25000)) << FieldType::Currency << "-2.50";
    // The largest qint64, read with four decimals, is 922337203685477.5807 and rounds to .58; the
    // smallest ends in .5808 and also rounds to .58.
    QTest::newRow("largest money") << Variant(Currency::fromScaled(std::numeric_limits<qint64>::max()))
                                   << FieldType::Currency << "922,337,203,685,477.58";
    QTest::newRow("smallest money") << Variant(Currency::fromScaled(std::numeric_limits<qint64>::min()))
                                    << FieldType::Currency << "-922,337,203,685,477.58";
    QTest::newRow("date") << Variant::dateTime(day) << FieldType::Date << "3/2/2026";
    QTest::newRow("time") << Variant::dateTime(nine) << FieldType::Time << "9:00:00 AM";
    QTest::newRow("date and time") << Variant::dateTime(day + nine) << FieldType::DateTime << "3/2/2026 9:00:00 AM";
    // A plain real still prints as a date when the field type says Date.
    QTest::newRow("date from an expression") << Variant::real(day) << FieldType::Date << "3/2/2026";
    QTest::newRow("boolean") << Variant(true) << FieldType::Boolean << "True";
    // In a Boolean field, the number 0 prints as False.
    QTest::newRow("boolean stored as a number") << Variant(0) << FieldType::Boolean << "False";
    QTest::newRow("integer") << Variant(12345) << FieldType::Integer << "12345";
}

void ReportTest::valuesPrintInTheLocalesForms()
{
    QFETCH(Variant, value);
    QFETCH(FieldType, type);
    QFETCH(QString, text);
    QCOMPARE(PrintText::ofValue(value, type), text);
}

void ReportTest::detailFollowsEachMasterRecord()
{
    ProjectTimesheets data;
    data.report.loadFromFile(writeTemplate(data.folder, QStringLiteral(R"(
band MasterData ProjectDataset 8
  text 0 0 100 6 "Project: [ProjectDataset.PR_Name]" bold
band DetailHeader 6
  text 0 0 40 5 "Date"
  text 40 0 40 5 "Amount" right
band DetailData TimesheetDataset 5
  text 0 0 40 5 "[TimesheetDataset.TS_StartDate]"
  text 40 0 40 5 "[TimesheetDataset.TS_TotalAmount]" right
band DetailFooter 6
  text 0 0 80 5 "end of [ProjectDataset.PR_Name]"
band ReportSummary 6
  text 0 0 80 5 "[Title]"
)")));
    data.report.setTitle(QStringLiteral("Custom Timesheet Report"));

    // Alpha's timesheets print by start day, 12.50 before 7.25; Beta has no timesheets, so it gets
    // neither the detail header nor the footer; Delta belongs to C2 and is left out.
    QCOMPARE(allTexts(data.report.prepare()),
             (QStringList{"Project: Alpha", "Date", "Amount", "3/2/2026", "12.50", "3/3/2026", "7.25", "end of Alpha",
                          "Project: Beta",
                          "Project: Gamma", "Date", "Amount", "3/4/2026", "100.00", "end of Gamma",
                          "Custom Timesheet Report"}));
    // After preparing, the master is back on its first record and the detail on Alpha's first
    // timesheet, T2.
    QCOMPARE(data.master.recNo(), 0);
    QCOMPARE(data.detail.fieldValue(QStringLiteral("TS_PK")).toText(), QStringLiteral("{T2}"));
}

void ReportTest::totalsAddUpPerMasterAndForTheReport()
{
    ProjectTimesheets data;
    data.report.loadFromFile(writeTemplate(data.folder, QStringLiteral(R"(
band MasterData ProjectDataset 8
  text 0 0 100 6 "[ProjectDataset.PR_Name]"
band DetailData TimesheetDataset 5
  text 0 0 40 5 "[TimesheetDataset.TS_TotalDuration]" duration
  text 40 0 40 5 "[TimesheetDataset.TS_TotalAmount]"
band DetailFooter 6
  text 0 0 40 5 "[SUM(TimesheetDataset.TS_TotalDuration)]" duration
  text 40 0 40 5 "[sum( TimesheetDataset.ts_totalamount )]"
band ReportSummary 6
  text 0 0 40 5 "[SUM(TimesheetDataset.TS_TotalDuration)]" duration
  text 40 0 40 5 "[SUM(TimesheetDataset.TS_TotalAmount)]"
)")));
    // Alpha adds up to 5:30 + 20:00 = 25:30 and 12.50 + 7.25 = 19.75, Gamma to 0:45 and 100.00,
    // and the report to 26:15 and 119.75; the lower-case sum( … ) with spaces is read the same as
    // SUM.
    const QStringList expected{"Alpha", "5:30", "12.50", "20:00", "7.25", "25:30", "19.75",
                               "Beta",
                               "Gamma", "0:45", "100.00", "0:45", "100.00",
                               "26:15", "119.75"};
    QCOMPARE(allTexts(data.report.prepare()), expected);
    // Preparing again starts the totals afresh.
    QCOMPARE(allTexts(data.report.prepare()), expected);

    data.master.setParam(QStringLiteral("PR_CL"), QStringLiteral("{C3}"));
    data.master.open();
    // C3 has no projects, so only the summary prints, and its totals are zero.
    QCOMPARE(allTexts(data.report.prepare()), (QStringList{"0:00", "0.00"}));
}

void ReportTest::detailHeaderRepeatsAfterAPageBreak()
{
    TempFolder folder;
    MemoryData master;
    fillMaster(master);
    MemoryData detail;
    // 60 rows on A5 need at least three pages.
    fillClients(detail, 60);

    Report report;
    report.registerDataSet(QStringLiteral("Master"), &master);
    report.registerDataSet(QStringLiteral("Detail"), &detail);
    report.loadFromFile(writeTemplate(folder, QStringLiteral(R"(
page A5
band MasterData Master 10
  text 0 0 100 8 "[Master.Name]"
band DetailHeader 6
  text 0 0 40 5 "Client"
band DetailData Detail 6
  text 0 0 40 5 "[Detail.CL_Name]"
band DetailFooter 6
  text 0 0 40 5 "Total"
)")));
    const PreparedReport &prepared = report.prepare();
    QVERIFY(prepared.pages.size() >= 3);
    QStringList names;
    for (qsizetype i = 0; i < prepared.pages.size(); ++i) {
        QStringList texts = prepared.pages.at(i).texts();
        if (i == 0)
            QCOMPARE(texts.takeFirst(), QStringLiteral("Alpha"));
        // Every page starts with the detail header, which comes right after the master's name on
        // the first page.
        QCOMPARE(texts.takeFirst(), QStringLiteral("Client"));
        names << texts;
    }
    // Total comes last, and each of the 60 names before it prints exactly once.
    QCOMPARE(names.takeLast(), QStringLiteral("Total"));
    QCOMPARE(names.size(), 60);
    QCOMPARE(names.last(), QStringLiteral("Client 60"));
}

// A list of names in a 45 mm column, a caption under each row's name.
const char *const NameRows = R"(
band MasterData ReporterDataset 6
  text 0 0 45 6 "[ReporterDataset.CL_Name]" %1
  text 50 0 30 6 "[ReporterDataset.CL_DefaultRate]" right
  text 0 6 30 4 "next"
)";

void ReportTest::cellsWrapInsteadOfCutting_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("fits") << "Acme" << "" << QStringList{"Acme"};
    QTest::newRow("wraps between words") << "Wilhelmina Wombat Widgets & Woodworks Pty" << ""
                                         << QStringList{"Wilhelmina Wombat", "Widgets & Woodworks", "Pty"};
    // The hyphen stays at the end of the first piece.
    QTest::newRow("after a hyphen") << "ann.marie@acme-widgets.example" << ""
                                    << QStringList{"ann.marie@acme-", "widgets.example"};
    // A word with no space in it is cut where the column is full.
    QTest::newRow("a word longer than the column") << "00000000001111111111222222222233333" << ""
                                                   << QStringList{"00000000001111111111", "222222222233333"};
    QTest::newRow("line breaks kept") << "Acme\nSouth" << "" << QStringList{"Acme", "South"};
    // With oneline, the text keeps to one line and ends with an ellipsis.
    QTest::newRow("one line on purpose") << "Wilhelmina Wombat Widgets & Woodworks Pty" << "bold oneline"
                                         << QStringList{"Wilhelmina Wombat …"};
}

void ReportTest::cellsWrapInsteadOfCutting()
{
    QFETCH(QString, name);
    QFETCH(QString, options);
    QFETCH(QStringList, lines);
    TempFolder folder;
    MemoryData clients;
    fillClients(clients, 2);
    clients.first();
    clients.edit();
    clients.setValue(QStringLiteral("CL_Name"), name);
    clients.post();
    Report report;
    report.registerDataSet(QStringLiteral("ReporterDataset"), &clients);
    report.loadFromFile(writeTemplate(folder, QString::fromUtf8(NameRows).arg(options)));
    const PreparedPage page = report.prepare().pages.first();

    // The second row's rate, 2.469, prints as 2.47.
    QCOMPARE(page.texts(), QStringList(lines + QStringList{"1.23", "next", "Client 2", "2.47", "next"}));
    // The lines stand one under the other in the column; the row grows to hold them and
    // what lies under its cells moves down.
    const QList<PreparedItem> &items = page.items;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QCOMPARE(items.at(i).box.left(), items.at(0).box.left());
        QVERIFY(items.at(i).box.top() >= items.at(i - 1).box.bottom() - 0.001);
    }
    // After the name's lines come the rate and then the caption, and the next row's name follows
    // them.
    const PreparedItem &under = items.at(lines.size() + 1);
    const PreparedItem &nextRow = items.at(lines.size() + 2);
    QVERIFY(under.box.top() >= items.at(lines.size() - 1).box.bottom() - 0.001);
    // The next row starts where the caption ends, so a row's height is set by its lowest item.
    QCOMPARE(nextRow.box.top(), under.box.bottom());
    // With one line, the caption sits at 6 mm and is 4 mm high, so the next row starts 10 mm
    // lower.
    if (lines.size() == 1)
        QCOMPARE(nextRow.box.top() - items.first().box.top(), 10.0);
}

void ReportTest::grownRowsStartTheNextPageWhole()
{
    TempFolder folder;
    MemoryData clients;
    fillClients(clients, 80);
    QStringList names;
    for (clients.first(); !clients.eof(); clients.next()) {
        // Long names, numbered by row, that wrap in the 45 mm column.
        names << QStringLiteral("Client %1 of Wilhelmina Wombat Widgets").arg(clients.recNo());
        clients.edit();
        clients.setValue(QStringLiteral("CL_Name"), names.last());
        clients.post();
    }
    Report report;
    report.registerDataSet(QStringLiteral("ReporterDataset"), &clients);
    report.loadFromFile(writeTemplate(folder, QStringLiteral("page A5\n") + QString::fromUtf8(NameRows).arg(QString())));
    const PreparedReport &prepared = report.prepare();

    QVERIFY(prepared.pages.size() > 2);
    QStringList printed;
    for (const PreparedPage &page : prepared.pages) {
        const QString texts = page.texts().join(QLatin1Char(' '));
        // A name followed by a space shows it is printed whole on this page; a row split across
        // two pages would make its name missing or listed twice.
        for (const QString &name : std::as_const(names))
            if (texts.contains(name + QLatin1Char(' ')))
                printed << name;
        // No item may end below 210 - 15 = 195 mm, the A5 height less the bottom margin.
        for (const PreparedItem &item : page.items)
            QVERIFY(item.box.bottom() <= 210 - 15 + 0.001);
    }
    QCOMPARE(printed, names);
}

void ReportTest::totalStaysWithItsLastRecord_data()
{
    QTest::addColumn<QString>("bands");
    QTest::addColumn<int>("records");
    // For a project's total, 10 + 6 + 27 * 6 = 178 mm leaves no room for the 6 mm footer, so
    // Client 27 moves to page two under a repeated header, and the footer follows it.
    QTest::addColumn<QStringList>("lastPage");

    // A5 leaves 180 mm between the margins: the records fill the first page exactly.
    QTest::newRow("a project's total") << "band MasterData Master 10\n  text 0 0 40 5 \"[Master.Name]\"\n"
                                          "band DetailHeader 6\n  text 0 0 40 5 \"Client\"\n"
                                          "band DetailData Detail 6\n  text 0 0 40 5 \"[Detail.CL_Name]\"\n"
                                          "band DetailFooter 6\n  text 0 0 40 5 \"Total\"\n"
                                       << 27 << QStringList{"Client", "Client 27", "Total"};
    // For the list's total, 30 * 6 = 180 mm fills the page, so the summary takes Client 30 along
    // with it.
    QTest::newRow("the list's total") << "band MasterData Detail 6\n  text 0 0 40 5 \"[Detail.CL_Name]\"\n"
                                         "band ReportSummary 6\n  text 0 0 40 5 \"Total\"\n"
                                      << 30 << QStringList{"Client 30", "Total"};
}

void ReportTest::totalStaysWithItsLastRecord()
{
    QFETCH(QString, bands);
    QFETCH(int, records);
    QFETCH(QStringList, lastPage);
    TempFolder folder;
    MemoryData master;
    fillMaster(master);
    MemoryData detail;
    fillClients(detail, records);
    Report report;
    report.registerDataSet(QStringLiteral("Master"), &master);
    report.registerDataSet(QStringLiteral("Detail"), &detail);
    report.loadFromFile(writeTemplate(folder, QStringLiteral("page A5\n") + bands));
    const PreparedReport &prepared = report.prepare();

    // Exactly two pages: the last record moves, but nothing more does.
    QCOMPARE(prepared.pages.size(), 2);
    QCOMPARE(prepared.pages.last().texts(), lastPage);
}

void ReportTest::totalPastTheRangeIsAnError_data()
{
    QTest::addColumn<QString>("band");
    QTest::newRow("the report's total") << "ReportSummary";
    QTest::newRow("a group's total") << "DetailFooter";
}

void ReportTest::totalPastTheRangeIsAnError()
{
    QFETCH(QString, band);
    TempFolder folder;
    MemoryData master;
    fillMaster(master);
    MemoryData detail;
    detail.addField(QStringLiteral("Amount"), FieldType::Currency);
    detail.open();
    for (int i = 0; i < 2; ++i) {  // 500,000,000,000,000.00 each
        detail.append();
        // Two such amounts add up to 1e19 scaled, which is past the largest qint64 of about
        // 9.22e18.
        detail.setValue(QStringLiteral("Amount"), Currency::fromScaled(5'000'000'000'000'000'000));
        detail.post();
    }
    Report report;
    report.registerDataSet(QStringLiteral("Master"), &master);
    report.registerDataSet(QStringLiteral("Detail"), &detail);
    report.loadFromFile(writeTemplate(folder, QStringLiteral("band MasterData Master 6\n"
                                                             "band DetailData Detail 6\n"
                                                             "  text 0 0 40 5 \"[Detail.Amount]\"\n"
                                                             "band %1 6\n"
                                                             "  text 0 0 40 5 \"[SUM(Detail.Amount)]\"\n")
                                                  .arg(band)));
    try {
        report.prepare();
        QFAIL("no error");
    } catch (const Refusal &error) {
        // A Refusal, whose message names the field and tells how to print less.
        QCOMPARE(error.message(), QStringLiteral("The total of Amount is too large: it lies outside the range "
                                                 "of the values it adds up.\nPrint fewer rows, for a shorter "
                                                 "period or fewer projects."));
    }
}

void ReportTest::variablesAreAskedByTheirExactName()
{
    TempFolder folder;
    Report report;
    report.loadFromFile(writeTemplate(folder, QStringLiteral(R"(
title "Template Title"
band ReportTitle 6
  text 0 0 180 5 "[StartDate]|[startdate]|[EndDate]|[Title]|[Unknown]|[Date]"
)")));
    QStringList asked;
    // The handler is asked first for every bracketed name, exactly as written, built-in names
    // included; returning false leaves that name to the report.
    report.setVariableHandler([&asked](const QString &name, QString *value) {
        asked << name;
        if (name == QLatin1String("StartDate"))
            *value = QStringLiteral("3/1/2026");
        else if (name == QLatin1String("EndDate"))
            *value = QString();  // answered, even though empty
        else
            return false;
        return true;
    });
    // startdate is not StartDate, so the handler declines it and it prints empty; EndDate is
    // answered with empty text; Title and Date fall back to the template's title and the fake
    // clock's day; Unknown prints empty.
    QCOMPARE(allTexts(report.prepare()), QStringList{"3/1/2026|||Template Title||3/2/2026"});
    // Names are asked for in the order they appear in the text.
    QCOMPARE(asked, (QStringList{"StartDate", "startdate", "EndDate", "Title", "Unknown", "Date"}));

    report.setTitle(QStringLiteral("Custom Timesheet Report"));
    // setTitle takes precedence over the template's title line.
    QCOMPARE(allTexts(report.prepare()), QStringList{"3/1/2026|||Custom Timesheet Report||3/2/2026"});
}

void ReportTest::unknownDataSetOrFieldNamesTheTemplateLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("band's data set") << "\nband MasterData NoSuchDataset 6\n"
                                     << "line 2: unknown data set 'NoSuchDataset'";
    QTest::newRow("reference's data set") << "band MasterData NotesDataset 6\n text 0 0 9 5 \"[Other.CL_Name]\"\n"
                                          << "line 2: unknown data set 'Other'";
    QTest::newRow("field") << "band MasterData NotesDataset 6\n\n text 0 0 9 5 \"[NotesDataset.CL_Nmae]\"\n"
                           << "line 3: field 'CL_Nmae' not found in data set 'NotesDataset'";
    // A bad field inside SUM is reported in the same way as a plain reference.
    QTest::newRow("summed field") << "band MasterData NotesDataset 6\nband ReportSummary 6\n"
                                     " text 0 0 9 5 \"[SUM(NotesDataset.CL_Nmae)]\"\n"
                                  << "line 3: field 'CL_Nmae' not found in data set 'NotesDataset'";
    // SUM over a string field is refused when the report is prepared.
    QTest::newRow("summed text") << "band MasterData NotesDataset 6\nband ReportSummary 6\n"
                                    " text 0 0 9 5 \"[SUM(NotesDataset.CL_Name)]\"\n"
                                 << "line 3: field 'CL_Name' of data set 'NotesDataset' holds no numbers to total";
}

void ReportTest::unknownDataSetOrFieldNamesTheTemplateLine()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    TempFolder folder;
    MemoryData notes;
    fillNotes(notes, QStringLiteral("Acme"), QString(), QString());
    Report report;
    // Registered in lower case while the templates say NotesDataset, so data set names match
    // regardless of case.
    report.registerDataSet(QStringLiteral("notesdataset"), &notes);
    const QString path = writeTemplate(folder, text);
    report.loadFromFile(path);
    try {
        report.prepare();
        QFAIL("no error");
    } catch (const Error &error) {
        // The message gives the template's path with native separators, then the line and the
        // fault.
        QCOMPARE(error.message(),
                 QStringLiteral("Error in report template %1, %2").arg(QDir::toNativeSeparators(path), message));
    }
}

QTEST_MAIN(ReportTest)
#include "tst_report.moc"
