/*
 * Tests the report template loader, which turns template text into a ReportTemplate of page
 * settings, bands and the objects inside them. Malformed text makes it throw an Error whose
 * message names the file and the line at fault. TextExpression::parse is tested on its own: it
 * splits an object's content into literal, variable, field and sum parts. A last test goes through
 * Report::loadFromFile and expects a Refusal for a path that cannot be read, with the report
 * keeping the template it loaded before. The parseError helper turns the thrown Error into a
 * string so that data rows can compare messages.
 */
#include "core/error.h"
#include "filebytes.h"
#include "reports/report.h"
#include "reports/templateloader.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Returns the message of the Error that parse throws, or an empty string when the text parses. An
// empty string never starts with the expected prefix, so a broken template that parses by mistake
// still fails the test.
QString parseError(const QString &text, const QString &fileName)
{
    try {
        TemplateLoader::parse(text, fileName);
    } catch (const Error &error) {
        return error.message();
    }
    return QString();
}

}  // namespace

class ReportTemplateTest : public QObject {
    Q_OBJECT
private slots:
    void readsEveryStatement();
    void referencesInContent_data();
    void referencesInContent();
    void malformedTemplateNamesFileAndLine_data();
    void malformedTemplateNamesFileAndLine();
    void unreadableFileIsAFileError_data();
    void unreadableFileIsAFileError();
};

void ReportTemplateTest::readsEveryStatement()
{
    const QString text = QStringLiteral(
        "# a comment\r\n"
        "title \"Custom \\\"Timesheet\\\" Report\"\r\n"
        "page Letter landscape\r\n"
        "margins 10 12.5 10 8\r\n"
        "font \"DejaVu Serif\" 9\r\n"
        "\r\n"
        "band PageHeader 10\r\n"
        "   text 0 0 100 6 \"From [StartDate] to [EndDate]\" bold italic right size 12 font Monospace\r\n"
        "   line 0 8 250 8\r\n"
        "band MasterData ProjectDataset 7\r\n"
        "   memo 5 1 200 5 \"[ProjectDataset.PR_Name]\\nsecond\" center Duration\r\n"
        "band DetailData TimesheetDataset 6\r\n"
        "band pagefooter 9\r\n");
    const ReportTemplate t = TemplateLoader::parse(text, QStringLiteral("/reports/custom.frf"));

    // The file name is kept with native separators, not as it was passed in.
    QCOMPARE(t.fileName, QDir::toNativeSeparators(QStringLiteral("/reports/custom.frf")));
    QCOMPARE(t.title, QStringLiteral("Custom \"Timesheet\" Report"));
    QCOMPARE(t.pageSize, QPageSize::Letter);
    QCOMPARE(t.orientation, QPageLayout::Landscape);
    // Landscape swaps the axes, so the page width in millimetres equals the height of a portrait
    // Letter page.
    QCOMPARE(t.pageSizeMm().width(), QPageSize(QPageSize::Letter).size(QPageSize::Millimeter).height());
    // The four margin values map in order to QMarginsF's left, top, right and bottom.
    QCOMPARE(t.margins, QMarginsF(10, 12.5, 10, 8));
    QCOMPARE(t.font.family, QStringLiteral("DejaVu Serif"));
    QCOMPARE(t.font.pointSize, 9.0);
    QCOMPARE(t.bands.size(), 4);

    const ReportBand *header = t.band(BandKind::PageHeader);
    QVERIFY(header);
    QCOMPARE(header->height, 10.0);
    QCOMPARE(header->line, 7);
    QCOMPARE(header->objects.size(), 2);
    const ReportObject &caption = header->objects.at(0);
    QCOMPARE(caption.kind, ReportObject::Kind::Text);
    // An object's box is built from x, y, width and height in that order.
    QCOMPARE(caption.box, QRectF(0, 0, 100, 6));
    QCOMPARE(caption.line, 8);
    QVERIFY(caption.font.bold && caption.font.italic);
    QCOMPARE(caption.font.pointSize, 12.0);
    QCOMPARE(caption.font.family, QStringLiteral("Monospace"));
    // The option words after the content set alignment, bold, italic, size and font in any order.
    QCOMPARE(caption.alignment, Qt::AlignRight);
    QVERIFY(!caption.duration);
    QCOMPARE(header->objects.at(1).kind, ReportObject::Kind::Line);
    // A line's four values are two end points, so the second point, (250, 8), becomes the box's
    // bottom-right corner.
    QCOMPARE(header->objects.at(1).box.bottomRight(), QPointF(250, 8));

    const ReportBand *master = t.band(BandKind::MasterData);
    QVERIFY(master);
    QCOMPARE(master->dataSetName, QStringLiteral("ProjectDataset"));
    const ReportObject &memo = master->objects.at(0);
    QCOMPARE(memo.kind, ReportObject::Kind::Memo);
    // "center" gives horizontal centring only, not Qt::AlignCenter.
    QCOMPARE(memo.alignment, Qt::AlignHCenter);
    // The bare word Duration after the alignment sets the duration flag.
    QVERIFY(memo.duration);
    QCOMPARE(memo.font.family, QStringLiteral("DejaVu Serif"));  // the template's font
    QVERIFY(!memo.font.bold);
    QCOMPARE(t.band(BandKind::DetailData)->dataSetName, QStringLiteral("TimesheetDataset"));
    QVERIFY(t.band(BandKind::PageFooter));
    // band() returns null for a kind the template does not declare.
    QVERIFY(!t.band(BandKind::ReportTitle));
}

void ReportTemplateTest::referencesInContent_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("parts");  // L:literal, V:variable, F:dataset.field

    QTest::newRow("plain") << "Client:" << QStringList{"L:Client:"};
    QTest::newRow("field") << "[NotesDataset.CL_Name]" << QStringList{"F:NotesDataset.CL_Name"};
    QTest::newRow("mixed") << "Page [Page] of [Pages]" << QStringList{"L:Page ", "V:Page", "L: of ", "V:Pages"};
    // "[[" gives a literal "[", and a "]" outside any reference stays literal. So "[[x] " is one
    // literal, "[A.B]" is a field and the final "]" is another literal.
    QTest::newRow("literal bracket") << "[[x] [A.B]]" << QStringList{"L:[x] ", "F:A.B", "L:]"};
    // Blanks just inside the brackets are dropped from the name.
    QTest::newRow("blanks inside") << "[ StartDate ]" << QStringList{"V:StartDate"};
    // "S:" marks a sum part, which keeps the dataset and field of the sum() call and drops the
    // blanks inside the parentheses.
    QTest::newRow("total") << "Total [sum( T.TS_TotalAmount )]" << QStringList{"L:Total ", "S:T.TS_TotalAmount"};
}

void ReportTemplateTest::referencesInContent()
{
    QFETCH(QString, content);
    QFETCH(QStringList, parts);
    QString error;
    // On failure parse returns an empty optional and fills error, which QVERIFY2 then prints.
    const std::optional<TextExpression> expression = TextExpression::parse(content, &error);
    QVERIFY2(expression, qPrintable(error));
    QStringList found;
    // Each part is turned into a prefixed string so that the whole sequence can be checked in one
    // comparison.
    for (const TextExpression::Part &part : expression->parts()) {
        switch (part.kind) {
        case TextExpression::Part::Kind::Literal: found << "L:" + part.text; break;
        case TextExpression::Part::Kind::Variable: found << "V:" + part.text; break;
        case TextExpression::Part::Kind::Field: found << "F:" + part.dataSet + "." + part.field; break;
        case TextExpression::Part::Kind::Sum: found << "S:" + part.dataSet + "." + part.field; break;
        }
    }
    QCOMPARE(found, parts);
}

void ReportTemplateTest::malformedTemplateNamesFileAndLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("says");

    const QString band = QStringLiteral("title \"T\"\nband MasterData NotesDataset 10\n");
    QTest::newRow("unknown statement") << band + "colour red" << 3 << "unknown statement 'colour'";
    QTest::newRow("object outside a band") << "# heading\ntext 0 0 10 5 \"x\"" << 2 << "'text' outside a band";
    QTest::newRow("setting after a band") << band + "title \"again\"" << 3 << "'title' must come before the first band";
    QTest::newRow("unknown band") << "band Middle 10" << 1 << "unknown band kind 'Middle'";
    QTest::newRow("data band without data set") << "band MasterData 10" << 1 << "a MasterData band names its data set";
    QTest::newRow("other band with data set") << "band PageHeader NotesDataset 10" << 1 << "a PageHeader band has no data set";
    QTest::newRow("second band of a kind") << band + "band MasterData Other 5" << 3 << "a second MasterData band";
    QTest::newRow("detail without master") << "band PageHeader 5\n\nband DetailData T 5" << 3 << "a DetailData band needs a MasterData band";
    QTest::newRow("detail header without detail") << band + "band DetailHeader 5" << 3 << "a DetailHeader band needs a DetailData band";
    QTest::newRow("not a number") << band + "text 0 0 wide 5 \"x\"" << 3 << "'wide' is not a number";
    // Positions must be 0 or more, while widths must be more than 0, as the next row shows.
    QTest::newRow("negative") << band + "text -1 0 10 5 \"x\"" << 3 << "'-1' is not a number from 0";
    QTest::newRow("zero width") << band + "memo 0 0 0 5 \"x\"" << 3 << "'0' must be more than 0";
    QTest::newRow("content missing") << band + "text 0 0 10 5" << 3 << "'text' takes <x> <y> <width> <height>";
    QTest::newRow("quote not closed") << band + "text 0 0 10 5 \"Client:" << 3 << "a quoted text is not closed";
    QTest::newRow("unknown escape") << band + "text 0 0 10 5 \"a\\tb\"" << 3 << "unknown escape '\\t'";
    QTest::newRow("reference not closed") << band + "text 0 0 10 5 \"[NotesDataset.CL_Name\"" << 3 << "'[' without a closing ']'";
    QTest::newRow("empty field name") << band + "text 0 0 10 5 \"[NotesDataset.]\"" << 3 << "'[NotesDataset.]' is neither";
    QTest::newRow("total of no field") << band + "text 0 0 10 5 \"[SUM(Amount)]\"" << 3 << "'[SUM(Amount)]' is neither";
    QTest::newRow("unknown option") << band + "text 0 0 10 5 \"x\" underline" << 3 << "unknown option 'underline'";
    // A value option with no value after it is reported as an unknown option, not as a missing
    // value.
    QTest::newRow("option without value") << band + "text 0 0 10 5 \"x\" size" << 3 << "unknown option 'size'";
    QTest::newRow("second content") << band + "text 0 0 10 5 \"x\" \"y\"" << 3 << "unexpected text \"y\"";
    QTest::newRow("line values") << band + "line 0 5 100" << 3 << "'line' takes 4 values, not 3";
    QTest::newRow("page size") << "page A3" << 1 << "unknown page size 'A3'";
    QTest::newRow("orientation") << "page A4 sideways" << 1 << "unknown orientation 'sideways'";
    QTest::newRow("font size") << "font Serif 0" << 1 << "'0' must be more than 0";
}

void ReportTemplateTest::malformedTemplateNamesFileAndLine()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, says);
    const QString fileName = QStringLiteral("/reports/broken.frf");
    // The message must start with a fixed prefix that holds the native-separator path and the
    // line, and it must contain the row's fragment somewhere after that.
    const QString message = parseError(text, fileName);
    const QString start = QStringLiteral("Error in report template %1, line %2: ")
                              .arg(QDir::toNativeSeparators(fileName))
                              .arg(line);
    QVERIFY2(message.startsWith(start), qPrintable(message));
    QVERIFY2(message.contains(says), qPrintable(message));
}

void ReportTemplateTest::unreadableFileIsAFileError_data()
{
    QTest::addColumn<QString>("name");
    // This file is never created; the other name is made into a folder below.
    QTest::newRow("missing") << "notesreportform.frf";
    QTest::newRow("a folder") << "folder.frf";
}

void ReportTemplateTest::unreadableFileIsAFileError()
{
    QFETCH(QString, name);
    // The folder name contains a space, so paths with blanks are exercised as well.
    TempFolder folder(QStringLiteral("my reports"));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.frf")));
    const QString good = folder.file(QStringLiteral("good.frf"));
    // The good file starts with a UTF-8 byte order mark, so loading it also checks that the mark
    // is accepted before the title statement.
    writeBytes(good, "\xEF\xBB\xBFtitle \"Good\"\n");  // with a byte order mark

    Report report;
    report.loadFromFile(good);
    const QString path = folder.file(name);
    try {
        report.loadFromFile(path);
        // This is reached only if loadFromFile returns without throwing for the unreadable path.
        QFAIL("no error");
    } catch (const Refusal &error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("Cannot open file %1: ").arg(QDir::toNativeSeparators(path))),
                 qPrintable(error.message()));
    }
    // The report keeps the template it had.
    QCOMPARE(report.fileName(), good);
    QCOMPARE(report.title(), QStringLiteral("Good"));
}

QTEST_MAIN(ReportTemplateTest)
#include "tst_reporttemplate.moc"
