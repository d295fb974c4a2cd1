/*
 * Tests the Excel writer by running writeExport on sample rows and checking the result.
 * cellsKeepTheirKinds writes a file and unpacks its sheet and styles parts with the external unzip
 * program. Workbook parses those parts into cells keyed by reference, each with the number format
 * and boldness of its style. Styles must be read before cells, because each cell looks up its
 * style by index. The refusal tests write to an in-memory buffer and check the thrown message and
 * how many rows were read.
 */
#include "core/error.h"
#include "export/exportwriter.h"
#include "exportsample.h"
#include "tempfolder.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// One member of a zip file, through the unzip program.
QByteArray unzipped(const QString &zipPath, const QString &member)
{
    QProcess unzip;
    // With -p, unzip prints the member to standard output; a failure or a timeout ends the whole
    // run through qFatal.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zipPath, member});
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0)
        qFatal("unzip failed on %s", qPrintable(member));
    return unzip.readAllStandardOutput();
}

// Sheet text with its escapes for characters XML does not keep ("_x000D_") decoded.
QString unescaped(QString text)
{
    // Each pass replaces the first match and searches again from the start. For example,
    // "a_x0041_b" becomes "aAb".
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QRegularExpressionMatch match;
    while ((match = escape.match(text)).hasMatch())
        text.replace(match.capturedStart(), match.capturedLength(), QChar(match.captured(1).toUShort(nullptr, 16)));
    return text;
}

// A reference with no cell yields this default: empty type, value and format, not bold.
struct Cell {
    QString type;   // the t attribute: "inlineStr", "b", or empty for a number
    QString value;  // the number, or the text of an inline string
    QString numberFormat;
    bool bold = false;
};

// The cells of the first sheet by reference ("C2"), with the number format and the
// boldness of their style.
class Workbook {
public:
    // m_sheet is filled before the body runs, and readStyles runs before readCells, which needs
    // m_styles.
    explicit Workbook(const QString &path)
        : m_sheet(unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml")))
    {
        readStyles(unzipped(path, QStringLiteral("xl/styles.xml")));
        readCells();
    }

    Cell cell(const QString &reference) const { return m_cells.value(reference); }
    bool hasCell(const QString &reference) const { return m_cells.contains(reference); }
    const QByteArray &sheetXml() const { return m_sheet; }

private:
    struct Style {
        QString numberFormat;
        bool bold = false;
    };

    void readStyles(const QByteArray &xml)
    {
        // The built-in formats the workbook may use without listing them.
        QHash<int, QString> formats = {{0, QStringLiteral("General")}, {1, QStringLiteral("0")},
                                       {4, QStringLiteral("#,##0.00")}, {20, QStringLiteral("h:mm")}};
        QList<bool> boldFonts;
        QXmlStreamReader reader(xml);
        // Holds the most recent list element opened and is never reset, so font and xf elements
        // count only inside the right list. Because xf elements under cellStyleXfs are skipped,
        // m_styles is indexed like the cells' s attribute.
        QString section;
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            const auto name = reader.name();
            const auto attributes = reader.attributes();
            if (name == u"numFmt")
                formats.insert(attributes.value(QLatin1String("numFmtId")).toInt(), attributes.value(QLatin1String("formatCode")).toString());
            else if (name == u"fonts" || name == u"cellXfs" || name == u"cellStyleXfs")
                section = name.toString();
            else if (name == u"font" && section == u"fonts")
                boldFonts.append(false);
            else if (name == u"b" && section == u"fonts")
                boldFonts.last() = true;
            else if (name == u"xf" && section == u"cellXfs")
                m_styles.append({formats.value(attributes.value(QLatin1String("numFmtId")).toInt()),
                                 boldFonts.value(attributes.value(QLatin1String("fontId")).toInt())});
        }
    }

    void readCells()
    {
        QXmlStreamReader reader(m_sheet);
        Cell *current = nullptr;
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            const auto attributes = reader.attributes();
            if (reader.name() == u"c") {
                // operator[] creates the entry, so a cell without a value still exists; hasCell
                // relies on this to find blank bordered cells.
                current = &m_cells[attributes.value(QLatin1String("r")).toString()];
                current->type = attributes.value(QLatin1String("t")).toString();
                // A cell without s uses style 0; an index past the list gives an empty, non-bold
                // style.
                const Style style = m_styles.value(attributes.value(QLatin1String("s")).toInt());
                current->numberFormat = style.numberFormat;
                current->bold = style.bold;
            } else if (current && (reader.name() == u"v" || reader.name() == u"t")) {
                current->value = unescaped(reader.readElementText());
            }
        }
    }

    QByteArray m_sheet;
    QList<Style> m_styles;
    QHash<QString, Cell> m_cells;
};

// A fixed locale, a title containing an ampersand and a fixed creation time, so header and formats
// can be compared exactly.
ExportSettings settings()
{
    ExportSettings settings;
    settings.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    settings.title = QStringLiteral("Clients & Co");
    settings.created = QDateTime(QDate(2026, 3, 2), QTime(9, 30));
    return settings;
}

// One integer per row, equal to the row index.
QList<Variant> oneNumber(qint64 index)
{
    return {index};
}

}  // namespace

class TestExportExcel : public QObject {
    Q_OBJECT

private slots:
    void cellsKeepTheirKinds();
    void refusesMoreRowsThanASheetHolds_data();
    void refusesMoreRowsThanASheetHolds();
    void refusesTextLongerThanACellHolds();

private:
    TempFolder m_folder;
};

void TestExportExcel::cellsKeepTheirKinds()
{
    const QString path = m_folder.file(QStringLiteral("list.xlsx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    SampleRows rows = awkwardRows();
    // The file is closed before unzip reads it, so all written data is on disk.
    QVERIFY(writeExport(rows, ExportFormat::Excel, settings(), file));
    file.close();
    const Workbook book(path);

    QCOMPARE(book.cell(QStringLiteral("A1")).value, QStringLiteral("Client, \"Name\""));
    // Header row cells are bold and data rows are not.
    QVERIFY(book.cell(QStringLiteral("A1")).bold);
    QVERIFY(!book.cell(QStringLiteral("A2")).bold);
    QCOMPARE(book.cell(QStringLiteral("A3")).value, QStringLiteral("Müller & Söhne <b>"));
    QCOMPARE(book.cell(QStringLiteral("B2")).value, QStringLiteral("line one\r\nline two\tafter a tab; semi"));
    QCOMPARE(book.cell(QStringLiteral("B3")).value, QStringLiteral("€ 中文 가 \\ {braces}\nLF only"));

    // A 25-hour duration is the number of days it lasts, shown in hours past 24.
    const Cell hours = book.cell(QStringLiteral("C2"));
    QCOMPARE(hours.type, QString());
    // 25 hours is 25/24 days, about 1.0417; the [h] format lets hours go past 24.
    QCOMPARE(hours.value.toDouble(), 25.0 / 24);
    QCOMPARE(hours.numberFormat, QStringLiteral("[h]:mm"));
    const Cell amount = book.cell(QStringLiteral("D3"));
    QCOMPARE(amount.value.toDouble(), 12.3456);
    QCOMPARE(amount.numberFormat, QStringLiteral("#,##0.00"));
    QCOMPARE(book.cell(QStringLiteral("E2")).type, QStringLiteral("b"));
    QCOMPARE(book.cell(QStringLiteral("E2")).value, QStringLiteral("1"));
    QCOMPARE(book.cell(QStringLiteral("F2")).value, QStringLiteral("46083"));
    QCOMPARE(book.cell(QStringLiteral("F2")).numberFormat, QStringLiteral("d/mm/yyyy"));
    // 13.75/24 is 13 hours 45 minutes as a fraction of a day.
    QCOMPARE(book.cell(QStringLiteral("G2")).value.toDouble(), 13.75 / 24);
    QCOMPARE(book.cell(QStringLiteral("G2")).numberFormat, QStringLiteral("hh:mm"));
    QCOMPARE(book.cell(QStringLiteral("H3")).value, QStringLiteral("-12"));
    QCOMPARE(book.cell(QStringLiteral("H3")).numberFormat, QStringLiteral("0"));

    // Blanks are bordered cells without a value.
    QVERIFY(book.hasCell(QStringLiteral("F4")));
    QCOMPARE(book.cell(QStringLiteral("F4")).value, QString());

    // In the header, the title's ampersand is doubled and &L and &R start the left and right
    // sections; XML then writes each & as &amp;. The time comes from settings().
    QVERIFY(book.sheetXml().contains("<oddHeader>&amp;LClients &amp;&amp; Co&amp;RCreated: 09:30 2/03/2026</oddHeader>"));
    // &P is the page number.
    QVERIFY(book.sheetXml().contains("<oddFooter>&amp;P</oddFooter>"));
}

void TestExportExcel::refusesMoreRowsThanASheetHolds_data()
{
    QTest::addColumn<qint64>("rowCount");
    QTest::addColumn<qint64>("reportedCount");
    QTest::addColumn<qint64>("bytesWritten");

    // A sheet holds 1,048,576 rows, the column headers among them.
    QTest::newRow("count known beforehand") << qint64(1048576) << qint64(1048576) << qint64(0);
    QTest::newRow("count unknown") << qint64(1048576) << qint64(-1) << qint64(-1);
}

void TestExportExcel::refusesMoreRowsThanASheetHolds()
{
    QFETCH(qint64, rowCount);
    QFETCH(qint64, reportedCount);
    QFETCH(qint64, bytesWritten);

    SampleRows rows({{QStringLiteral("N"), ExportKind::Integer}}, rowCount, oneNumber);
    // A count of -1 means the count is not known beforehand.
    rows.setReportedCount(reportedCount);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    qint64 rowsRead = 0;
    rows.beforeRow = [&rowsRead](qint64) { ++rowsRead; };
    try {
        writeExport(rows, ExportFormat::Excel, settings(), buffer);
        QFAIL("the export was made");
    } catch (const Error &error) {
        QVERIFY2(error.message().contains(QStringLiteral("more rows than one Excel sheet holds: at most 1,048,575 rows")),
                 qPrintable(error.message()));
    }
    // With the count known, no row is read and the buffer stays empty; with it unknown, every row
    // is read before the export is refused.
    if (bytesWritten == 0) {
        QCOMPARE(rowsRead, 0);  // refused before reading any
        QCOMPARE(buffer.size(), 0);
    } else {
        QCOMPARE(rowsRead, rowCount);
    }
}

void TestExportExcel::refusesTextLongerThanACellHolds()
{
    // The second data row holds 32,768 characters, one more than a cell holds, so the message
    // names the column and row 2.
    SampleRows rows({{QStringLiteral("Notes"), ExportKind::Memo}},
                    QList<QList<Variant>>{{QStringLiteral("short")}, {QString(32768, u'x')}});
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    try {
        writeExport(rows, ExportFormat::Excel, settings(), buffer);
        QFAIL("the export was made");
    } catch (const Error &error) {
        QCOMPARE(error.message(), QStringLiteral("A value of the column \"Notes\" in row 2 is longer than an Excel "
                                                 "cell holds (32,767 characters). Export the list in another format."));
    }
}

QTEST_MAIN(TestExportExcel)
#include "tst_exportexcel.moc"
