/*
 * Tests the export writers by writing sample rows into an in-memory buffer and reading the bytes
 * back with a parser for each format. Each test therefore checks what a reader of the file would
 * see. The helpers fix the locale and the creation moment so every output repeats exactly, and
 * they send each export through writeExport. Value formatting is tested on its own through
 * ExportText. The static fitting and escaping helpers of the fixed-width and RTF writers are
 * tested with tables of inputs. The last tests cover where the progress callback cancels and which
 * exception each kind of failure raises.
 */
#include "core/error.h"
#include "export/exportwriter.h"
#include "export/fixedwidthwriter.h"
#include "export/rtfwriter.h"
#include "export/spreadsheetformat.h"
#include "exportreaders.h"
#include "exportsample.h"
#include "text/windows1252.h"

#include <QBuffer>
#include <QTest>

// QTest data columns hold values of these types, so the types must be registered as metatypes.
Q_DECLARE_METATYPE(ExportFormat)
Q_DECLARE_METATYPE(ExportKind)

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

// Settings differ only in locale. The creation moment is fixed so the Created line in HTML, RTF
// and text output can be compared byte for byte.
ExportSettings settingsIn(const QLocale &locale)
{
    ExportSettings settings;
    settings.locale = locale;
    settings.created = QDateTime(QDate(2026, 3, 2), QTime(9, 30));
    return settings;
}

// Runs a whole export into memory and returns its bytes. A false result from writeExport aborts
// the whole run through qFatal, because every caller expects complete output.
QByteArray exported(ExportFormat format, ExportRows &&rows, const ExportSettings &settings = settingsIn(English))
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!writeExport(rows, format, settings, buffer))
        qFatal("the export was cancelled");
    return buffer.data();
}

// The awkward texts with line ends as the format keeps them.
QList<QStringList> withLineEnds(QList<QStringList> rows, const QString &crlf)
{
    // Each cell is rewritten in place. Cells without CRLF come back unchanged.
    for (QStringList &row : rows)
        for (QString &cell : row)
            cell.replace(QLatin1String("\r\n"), crlf);
    return rows;
}

}  // namespace

// Each private slot is one QTest case. A slot with a _data twin runs once per row added there and
// reads that row's columns with QFETCH.
class TestExportWriters : public QObject {
    Q_OBJECT

private slots:
    void valueText_data();
    void valueText();
    void delimitedReadsBack_data();
    void delimitedReadsBack();
    void htmlReadsBackEscaped();
    void htmlLinks_data();
    void htmlLinks();
    void rtfEscapes_data();
    void rtfEscapes();
    void rtfDocumentStaysWellFormed();
    void fixedWidthCutsOnlyWhatIsTooWide();
    void fixedWidthFitsWholeCharacters_data();
    void fixedWidthFitsWholeCharacters();
    void difReadsBack();
    void sylkReadsBackNumbersWithFormats();
    void spreadsheetFormatFromQtFormat_data();
    void spreadsheetFormatFromQtFormat();
    void progressCancelsAfterTheRow();
    void failuresAreErrors();
};

void TestExportWriters::valueText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<ExportKind>("kind");
    QTest::addColumn<Variant>("value");
    QTest::addColumn<QString>("text");

    // TDateTime counts days, so an hour is 1/24 and each duration below is built from it.
    // Durations print total hours, not hours modulo 24: 25 hours gives 25:00. Seconds are dropped
    // rather than rounded, so 59.9 s gives 0:00. A value 1e-12 days short of ten minutes still
    // prints 0:10, so a tiny floating shortfall does not lose a minute.
    const TDateTime hour = 1.0 / 24;
    QTest::newRow("duration over a day") << English << ExportKind::Duration << Variant::dateTime(25 * hour) << "25:00";
    QTest::newRow("duration of hundreds of hours")
        << English << ExportKind::Duration << Variant::dateTime(1000 * hour + hour / 60 * 7) << "1000:07";
    QTest::newRow("negative duration") << English << ExportKind::Duration << Variant::dateTime(-1.5 * hour) << "-1:30";
    QTest::newRow("duration below a minute")
        << English << ExportKind::Duration << Variant::dateTime(59.9 / 86400) << "0:00";
    QTest::newRow("duration a hair below the minute")
        << English << ExportKind::Duration << Variant::dateTime(10 * hour / 60 - 1e-12) << "0:10";
    QTest::newRow("time of day") << English << ExportKind::Time << Variant::dateTime(0.75) << "18:00";
    QTest::newRow("date and time")
        << English << ExportKind::DateTime << Variant::dateTime(DateTimeValue::encodeDate(2026, 3, 2) + 0.5)
        << "12:00 2/03/2026";
    // Currency::fromScaled takes units of 1/10000. 125000 is 12.5 and prints with two decimals as
    // 12.50, while -123456 keeps all four as -12.3456. German uses a decimal comma, and neither
    // money nor integers get thousands grouping.
    QTest::newRow("money to the cent") << English << ExportKind::Money << Variant(Currency::fromScaled(125000)) << "12.50";
    QTest::newRow("money keeps every decimal")
        << English << ExportKind::Money << Variant(Currency::fromScaled(-123456)) << "-12.3456";
    QTest::newRow("money in German") << German << ExportKind::Money << Variant(Currency::fromScaled(12345000))
                                     << "1234,50";
    QTest::newRow("number in German") << German << ExportKind::Number << Variant::real(0.1) << "0,1";
    QTest::newRow("integer without grouping") << English << ExportKind::Integer << Variant(1234567) << "1234567";
    QTest::newRow("boolean") << English << ExportKind::Boolean << Variant(true) << "True";
    QTest::newRow("null") << English << ExportKind::Date << Variant::null() << "";
}

void TestExportWriters::valueText()
{
    QFETCH(QLocale, locale);
    QFETCH(ExportKind, kind);
    QFETCH(Variant, value);
    QFETCH(QString, text);
    // Formats one value with settings built for the row's locale and compares it with the expected
    // text.
    QCOMPARE(ExportText(settingsIn(locale)).text(value, kind), text);
}

void TestExportWriters::delimitedReadsBack_data()
{
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QChar>("delimiter");
    QTest::addColumn<bool>("byteOrderMark");

    // Clipboard text is tab-delimited like the tab format but has no byte order mark. The file
    // formats start with the UTF-8 mark.
    QTest::newRow("csv") << ExportFormat::Csv << English << QChar(u',') << true;
    QTest::newRow("csv with decimal commas") << ExportFormat::Csv << German << QChar(u',') << true;
    QTest::newRow("tab-delimited") << ExportFormat::Tab << English << QChar(u'\t') << true;
    QTest::newRow("clipboard") << ExportFormat::Clipboard << English << QChar(u'\t') << false;
}

void TestExportWriters::delimitedReadsBack()
{
    QFETCH(ExportFormat, format);
    QFETCH(QLocale, locale);
    QFETCH(QChar, delimiter);
    QFETCH(bool, byteOrderMark);

    const QByteArray bytes = exported(format, awkwardRows(), settingsIn(locale));
    // EF BB BF is the UTF-8 byte order mark. Whether it is present must match the row.
    QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), byteOrderMark);

    QList<QStringList> expected = awkwardTexts();
    // Only the two money cells differ in German. The comma is both delimiter and decimal separator
    // here, so a matching read-back shows such values stay inside one field.
    if (locale == German) {
        expected[1][3] = QStringLiteral("1234,50");
        expected[2][3] = QStringLiteral("12,3456");
    }
    // The decoded mark becomes U+FEFF. It is stripped so the first cell compares equal.
    QCOMPARE(parseDelimited(QString::fromUtf8(bytes).remove(QChar(0xFEFF)), delimiter), expected);
}

void TestExportWriters::htmlReadsBackEscaped()
{
    ExportSettings settings = settingsIn(English);
    // The title holds markup characters, so the test can check escaping inside <title> as well as
    // in cells.
    settings.title = QStringLiteral("Clients <all> & more");
    const QByteArray html = exported(ExportFormat::Html, awkwardRows(), settings);

    QVERIFY(html.contains("<title>Clients &lt;all&gt; &amp; more</title>"));
    QVERIFY(html.contains("Müller &amp; Söhne &lt;b&gt;"));
    QVERIFY(html.contains("<p>Created: 09:30 2/03/2026</p>"));
    // No raw <b> may appear anywhere. The cell text that contains one must come out only in
    // escaped form.
    QVERIFY(!html.contains("<b>"));
    // A browser reads the table back as it was given; line breaks stay breaks, tabs and
    // runs of blanks fold as HTML folds them.
    QList<QStringList> expected = withLineEnds(awkwardTexts(), QStringLiteral("\n"));
    // The tab inside this cell folds to a blank when the table is read back.
    expected[1][1].replace(u'\t', u' ');
    QCOMPARE(htmlTable(html), expected);
}

void TestExportWriters::htmlLinks_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("link");

    QTest::newRow("web") << "https://example.com/a?b=1&c=2" << "https://example.com/a?b=1&amp;c=2";
    QTest::newRow("www") << "www.example.com" << "http://www.example.com";
    QTest::newRow("mail") << "anna@example.com" << "mailto:anna@example.com";
    QTest::newRow("script scheme") << "javascript:alert(1)" << "";
    QTest::newRow("address inside text") << "see https://example.com" << "";
    QTest::newRow("quote in address") << "https://example.com/\"onmouseover=x" << "https://example.com/&quot;onmouseover=x";
}

void TestExportWriters::htmlLinks()
{
    QFETCH(QString, value);
    QFETCH(QString, link);
    const QByteArray html = exported(
        ExportFormat::Html, SampleRows({{QStringLiteral("Web"), ExportKind::Text}}, QList<QList<Variant>>{{value}}));
    // Takes the first data cell: the text after the first odd-row opening tag, up to the next
    // </td>. This depends on the HTML writer's exact row markup.
    const QString cell = QString::fromUtf8(html).section(QLatin1String("<tr class=\"odd\" bgcolor=\"#FFFFFF\"><td>"), 1).section(
        QLatin1String("</td>"), 0, 0);
    // An empty expected link means the cell must hold only the escaped value, with no anchor.
    if (link.isEmpty())
        QCOMPARE(cell, value.toHtmlEscaped());
    else
        QCOMPARE(cell, QStringLiteral("<a href=\"%1\">%2</a>").arg(link, value.toHtmlEscaped()));
}

void TestExportWriters::rtfEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("rtf");

    QTest::newRow("control characters") << "a\\b{c}" << QByteArray("a\\\\b\\{c\\}");
    QTest::newRow("line breaks") << "one\r\ntwo\nthree\rfour" << QByteArray("one\\line two\\line three\\line four");
    QTest::newRow("tab") << "a\tb" << QByteArray("a\\tab b");
    QTest::newRow("latin") << "Müller €" << QByteArray("M\\u252?ller \\u8364?");
    QTest::newRow("beyond 32767") << "가" << QByteArray("\\u-21504?");
    QTest::newRow("surrogate pair") << "😀" << QByteArray("\\u-10179?\\u-8704?");
}

void TestExportWriters::rtfEscapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, rtf);
    QCOMPARE(RtfWriter::escaped(text), rtf);
}

void TestExportWriters::rtfDocumentStaysWellFormed()
{
    ExportSettings settings = settingsIn(English);
    settings.title = QStringLiteral("{Clients}");
    // Braces in the title check that escaping holds across the whole document, not only in cells.
    const QByteArray rtf = exported(ExportFormat::Rtf, awkwardRows(), settings);

    // Groups balance: no brace of the data opens or closes one.
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf.at(i) == '\\')
            ++i;
        else if (rtf.at(i) == '{')
            ++depth;
        else if (rtf.at(i) == '}')
            QVERIFY(--depth >= 0 || i == rtf.size() - 1);
    }
    QCOMPARE(depth, 0);
    QVERIFY(rtf.endsWith("}\r\n"));
    for (char c : rtf)
        QVERIFY2(uchar(c) < 0x80, "an RTF file is 7-bit text");
    // Four header cells and a row per data row, with its cells.
    QCOMPARE(rtf.count("\\row"), 4);
    // The counts mean four table rows of eight cells each, the header row included.
    QCOMPARE(rtf.count("\\cell\r\n"), 4 * 8);
    QVERIFY(rtf.contains("O'Brien, \"Jr\"\\cell"));
    QVERIFY(rtf.contains("\\u20013?\\u25991? \\u-21504? \\\\ \\{braces\\}\\line LF only\\cell"));
    // The duration cell is right-aligned (\qr) and shows total hours.
    QVERIFY(rtf.contains("\\qr\\plain\\f0\\fs16 25:00\\cell"));
    QVERIFY(rtf.contains("Created: 09:30 2/03/2026"));
}

void TestExportWriters::fixedWidthCutsOnlyWhatIsTooWide()
{
    // A key as long as its field, a name too long for a column of unknown size, a name of
    // wide letters, the largest amount, an emoji.
    const QString key = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    // The Key column is given 38 columns, the exact length of the key, so the key must print whole
    // with no cut mark. With no width given, the Name column is 30 columns wide, as the header
    // shows.
    const QString longName = QStringLiteral("A name that is far longer than thirty letters");
    const QList<QList<Variant>> rows = {
        {key, longName, Variant::dateTime(25.0 / 24), Currency::fromScaled(12345000), QStringLiteral("short\r\nnote")},
        {key, QStringLiteral("中文の名前"), Variant::dateTime(1.5 / 24), Currency::fromScaled(9223372036854775807LL),
         QStringLiteral("😀")}};
    const QByteArray text = exported(ExportFormat::Text,
                                     SampleRows({{QStringLiteral("Key"), ExportKind::Text, 38},
                                                 {QStringLiteral("Name"), ExportKind::Text},
                                                 {QStringLiteral("Hours"), ExportKind::Duration},
                                                 {QStringLiteral("Amount"), ExportKind::Money},
                                                 {QStringLiteral("Notes"), ExportKind::Memo}},
                                                rows));
    // The byte order mark is dropped before the text is split into lines on CRLF.
    const QStringList lines = QString::fromUtf8(text).remove(QChar(0xFEFF)).split(QLatin1String("\r\n"));
    const QString keyTitle = QStringLiteral("Key").leftJustified(38);
    // Columns are separated by one blank. Hours is right-aligned in nine columns and Amount in 21.
    QCOMPARE(lines.value(0), keyTitle + QStringLiteral(" %1    Hours %2 Notes")
                                            .arg(QStringLiteral("Name").leftJustified(30), QStringLiteral("Amount").rightJustified(21)));
    // The long name is cut to 27 letters plus ... to fill its 30 columns. The memo's line break
    // becomes a blank, so the row stays on one line.
    QCOMPARE(lines.value(1), key + QStringLiteral(" A name that is far longer t...    25:00 %1 short note")
                                       .arg(QStringLiteral("1234.50").rightJustified(21)));
    // Wide letters and emoji take two columns each: the next column starts where it does above.
    QCOMPARE(lines.value(2), key + QStringLiteral(" 中文の名前%1    1:30  922337203685477.5807 😀").arg(QString(21, u' ')));
    QCOMPARE(lines.value(4), QStringLiteral("Created: 09:30 2/03/2026"));
}

void TestExportWriters::fixedWidthFitsWholeCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("alignRight");
    QTest::addColumn<QString>("fitted");

    // Width counts display columns, not QChars. ab... is 2 letters plus the 3-dot mark in 5
    // columns, and at width 2 even the mark is cut to two dots. In a😀bcdef at width 5, the emoji
    // would need columns 2 and 3 and leave no room for the mark, so it is dropped whole and one
    // blank pads a... to 5. For six wide letters at width 8, 5 columns remain before the mark: two
    // letters take 4, and a third would make 6, so the result is 中文... in 7 columns plus a blank.
    QTest::newRow("cut") << "abcdef" << 5 << false << "ab...";
    QTest::newRow("narrower than the mark") << "abcdef" << 2 << false << "..";
    QTest::newRow("emoji at the cut stays whole") << "a😀bcdef" << 5 << false << "a... ";
    QTest::newRow("wide letters padded by their width") << "中文" << 6 << false << "中文  ";
    QTest::newRow("wide letters cut by their width") << "中文中文中文" << 8 << false << "中文... ";
    QTest::newRow("wide letter aligned right") << "中" << 4 << true << "  中";
    // A combining accent takes no column. A two-code-point flag and a joined emoji sequence each
    // count as one two-column character, so these texts fit exactly and are not cut.
    QTest::newRow("accents take no column") << "e\u0301te\u0301" << 3 << false << "e\u0301te\u0301";
    QTest::newRow("flag of two code points") << "🇦🇺x" << 3 << false << "🇦🇺x";
    QTest::newRow("emoji of several code points") << "👩‍💻ab" << 4 << false << "👩‍💻ab";
}

void TestExportWriters::fixedWidthFitsWholeCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, alignRight);
    QFETCH(QString, fitted);
    QCOMPARE(FixedWidthWriter::fitted(text, width, alignRight), fitted);
}

void TestExportWriters::difReadsBack()
{
    // In the DIF header, VECTORS 0,8 means eight columns and TUPLES 0,4 means four rows, header
    // included. The file ends with the -1,0 special value and EOD.
    const QByteArray dif = exported(ExportFormat::Dif, awkwardRows());
    QVERIFY(dif.startsWith("TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,8\r\n\"\"\r\nTUPLES\r\n0,4\r\n"));
    QVERIFY(dif.endsWith("-1,0\r\nEOD\r\n"));

    // A strict reader finds every value in its place: a line break, which a DIF string
    // cannot hold, reads as a blank.
    QList<QStringList> expected = awkwardTexts();
    // The line break in this cell becomes a blank, and money is written with all four decimals.
    expected[1][1] = QStringLiteral("line one line two\tafter a tab; semi");
    expected[1][3] = QStringLiteral("1234.5000");
    expected[2][0] = QStringLiteral("Müller & Söhne <b>");
    expected[2][1] = QStringLiteral("€ ?? ? \\ {braces} LF only");  // beyond the code page
    expected[2][3] = QStringLiteral("12.3456");
    // The strict parser's error text must be empty alongside the expected cells.
    QString error;
    const QList<QStringList> cells = parseDif(dif, &error);
    QCOMPARE(error, QString());
    QCOMPARE(cells, expected);
}

void TestExportWriters::sylkReadsBackNumbersWithFormats()
{
    // The sheet is addressed by row, then column, with the header in row 1.
    const SylkSheet sheet = parseSylk(exported(ExportFormat::Sylk, awkwardRows()));

    QCOMPARE(sheet.value(1, 1), QStringLiteral("Client, \"Name\""));
    QCOMPARE(sheet.value(2, 1), QStringLiteral("O'Brien, \"Jr\""));
    QCOMPARE(sheet.value(2, 2), QStringLiteral("line one\nline two\tafter a tab; semi"));
    QCOMPARE(sheet.value(3, 2), QStringLiteral("€ 中文 가 \\ {braces}\nLF only"));
    // Durations are stored as the day fraction with an [h]:mm format. Money is stored as its
    // four-decimal text with a two-decimal display format, dates as a day number with the locale's
    // date pattern, and booleans as text.
    QCOMPARE(sheet.value(2, 3).toDouble(), 25.0 / 24);
    QCOMPARE(sheet.format(2, 3), QStringLiteral("[h]:mm"));
    QCOMPARE(sheet.value(2, 4), QStringLiteral("1234.5000"));
    QCOMPARE(sheet.format(2, 4), QStringLiteral("#,##0.00"));
    QCOMPARE(sheet.value(2, 5), QStringLiteral("True"));
    QCOMPARE(sheet.value(2, 6), QStringLiteral("46083"));
    QCOMPARE(sheet.format(2, 6), QStringLiteral("d/mm/yyyy"));
    QCOMPARE(sheet.format(2, 7), QStringLiteral("hh:mm"));
    QCOMPARE(sheet.value(3, 8), QStringLiteral("-12"));
    QVERIFY(!sheet.values.contains({4, 1}));  // blanks are no cells
}

void TestExportWriters::spreadsheetFormatFromQtFormat_data()
{
    QTest::addColumn<QString>("qt");
    QTest::addColumn<QString>("spreadsheet");

    // Qt's MM month becomes mm and AP becomes AM/PM. Text in single quotes moves into double
    // quotes, with '' inside becoming one quote. Any letter that is not a field code is quoted on
    // its own.
    QTest::newRow("day first") << "d/MM/yyyy" << "d/mm/yyyy";
    QTest::newRow("German") << "dd.MM.yyyy" << "dd.mm.yyyy";
    QTest::newRow("time and date") << "hh:mm d/MM/yyyy" << "hh:mm d/mm/yyyy";
    QTest::newRow("12-hour clock") << "h:mm AP" << "h:mm AM/PM";
    QTest::newRow("quoted text") << "d 'de' MMMM" << "d \"de\" mmmm";
    QTest::newRow("quote in quotes") << "h 'o''clock'" << "h \"o'clock\"";
    QTest::newRow("letters of no field") << "yyyy年M月d日" << "yyyy\"年\"m\"月\"d\"日\"";
}

void TestExportWriters::spreadsheetFormatFromQtFormat()
{
    QFETCH(QString, qt);
    QFETCH(QString, spreadsheet);
    QCOMPARE(SpreadsheetFormat::fromQtFormat(qt), spreadsheet);
}

void TestExportWriters::progressCancelsAfterTheRow()
{
    // Ten generated rows whose single value is the row's index, starting at 0.
    SampleRows rows({{QStringLiteral("N"), ExportKind::Integer}}, 10, [](qint64 i) { return QList<Variant>{i}; });
    QList<qint64> heard;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The callback gets the number of rows written so far and returns whether to go on. Returning
    // false at 3 stops the export after the third row.
    const bool done = writeExport(rows, ExportFormat::Csv, settingsIn(English), buffer, [&](qint64 written) {
        heard.append(written);
        return written < 3;
    });
    QVERIFY(!done);
    QCOMPARE(heard, (QList<qint64>{1, 2, 3}));
    QList<Variant> next;
    // The source still yields index 3, so the writer read no row ahead of the last one it wrote.
    QVERIFY(rows.next(next));
    QCOMPARE(next.value(0), Variant(3));  // no row was read beyond the cancel
}

void TestExportWriters::failuresAreErrors()
{
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    SampleRows rows = awkwardRows();
    // Writing to a read-only QBuffer makes Qt print this warning. Declaring it keeps it out of the
    // log, and the test fails if the warning never appears.
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
    // A device that refuses the bytes surfaces as FileError rather than as a false return.
    QVERIFY_THROWS_EXCEPTION(FileError, writeExport(rows, ExportFormat::Csv, settingsIn(English), readOnly));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Text in a Date column cannot be converted, which raises ConversionError.
    SampleRows badDate({{QStringLiteral("Date"), ExportKind::Date}}, QList<QList<Variant>>{{QStringLiteral("soon")}});
    QVERIFY_THROWS_EXCEPTION(ConversionError, writeExport(badDate, ExportFormat::Html, settingsIn(English), buffer));
}

QTEST_MAIN(TestExportWriters)
#include "tst_exportwriters.moc"
