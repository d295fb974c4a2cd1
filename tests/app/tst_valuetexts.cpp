#include "controls/MRXLabel.h"
#include "exportreaders.h"
#include "listpagefixture.h"
#include "pages/listtimesheetsusercontrol.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <limits>

Q_DECLARE_METATYPE(ExportFormat)

// Money and lengths of time read the same wherever the program writes them: in the grid,
// in every export format and in the printed list, each as its place shows such values.
namespace {

const QList<ExportFormat> TextFormats = {ExportFormat::Csv, ExportFormat::Tab, ExportFormat::Html,
                                         ExportFormat::Word, ExportFormat::Rtf, ExportFormat::Text,
                                         ExportFormat::Dif};

constexpr int DurationColumn = 6;  // of the timesheet grid
constexpr int AmountColumn = 11;

// One timesheet row with the given duration and amount, listed on the timesheet page.
struct OneTimesheet {
    OneTimesheet(const Variant &duration, const Variant &amount)
    {
        fixture.insert(QStringLiteral("client"), {{"CL_PK", "A"}, {"CL_Name", "Acme"}});
        fixture.insert(QStringLiteral("project"), {{"PR_PK", "P1"}, {"PR_Name", "Build"}, {"PR_CL", "A"}});
        fixture.insert(QStringLiteral("timesheet"),
                       {{"TS_PK", "T1"}, {"TS_CL", "A"}, {"TS_PR", "P1"},
                        {"TS_StartDate", Variant::dateTime(DateTimeValue::encodeDate(2026, 3, 2))},
                        {"TS_TotalDuration", duration}, {"TS_TotalAmount", amount}});
        fixture.open<TListTimesheets>(QStringLiteral("Timesheet"));
        fixture.installTemplate(QStringLiteral("listtimesheetsreportform.frf"));
    }

    QString shown(int column) const { return fixture.page().dsBrowse.index(0, column).data().toString(); }

    // The field's value in the exported file, as a reader of the format finds it.
    QString exported(ExportFormat format, const QString &field)
    {
        const QByteArray bytes = fixture.exportAs(format);
        QList<QStringList> table;
        switch (format) {
        case ExportFormat::Csv: table = parseDelimited(QString::fromUtf8(bytes).remove(QChar(0xFEFF)), u','); break;
        case ExportFormat::Tab: table = parseDelimited(QString::fromUtf8(bytes).remove(QChar(0xFEFF)), u'\t'); break;
        case ExportFormat::Html: table = htmlTable(bytes); break;
        case ExportFormat::Word:
        case ExportFormat::Rtf: table = rtfTable(bytes); break;
        case ExportFormat::Text: return fixedWidthCell(QString::fromUtf8(bytes).remove(QChar(0xFEFF)), field);
        case ExportFormat::Dif: {
            QString error;
            table = parseDif(bytes, &error);
            if (!error.isEmpty())
                return QStringLiteral("unreadable: ") + error;
            break;
        }
        default: qFatal("no reader for the format");
        }
        return table.value(1).value(table.value(0).indexOf(field));
    }

    // A right-aligned cell of a fixed-width file: it ends where its title ends (the row
    // holds no wide letters).
    static QString fixedWidthCell(const QString &text, const QString &field)
    {
        const QStringList lines = text.split(QLatin1String("\r\n"));
        const qsizetype header = lines.indexOf(QRegularExpression(QStringLiteral(".*\\b%1\\b.*").arg(field)));
        const QString title = lines.value(header);
        return lines.value(header + 1).left(title.indexOf(field) + field.size()).section(u' ', -1);
    }

    // The field's value in an exported SYLK sheet: the cell below its title.
    QString sylkNumber(const QString &field)
    {
        const SylkSheet sheet = parseSylk(fixture.exportAs(ExportFormat::Sylk));
        const QPair<int, int> title = sheet.values.key(field);
        return sheet.value(title.first + 1, title.second);
    }

    // Whether the printed list shows the text, whole or, where its column is too narrow,
    // cut short with an ellipsis.
    bool printedAs(const QString &text)
    {
        const QStringList printed = fixture.print();
        return std::any_of(printed.cbegin(), printed.cend(), [&text](const QString &cell) {
            return cell == text || (cell.endsWith(u'…') && text.startsWith(cell.chopped(1)));
        });
    }

    // Every export format that writes the field as text, with what it wrote.
    QStringList everyExport(const QString &field)
    {
        QStringList texts;
        for (const ExportFormat format : TextFormats)
            texts << exported(format, field);
        return texts;
    }

    ListPageFixture fixture;
};

}  // namespace

class ValueTextsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void moneyTexts_data();
    void moneyTexts();
    void durationTexts_data();
    void durationTexts();
};

void ValueTextsTest::moneyTexts_data()
{
    QTest::addColumn<qint64>("scaled");
    QTest::addColumn<QString>("grid");    // the locale's currency format, two decimals
    QTest::addColumn<QString>("printed"); // two decimals
    QTest::addColumn<QString>("written"); // every decimal the amount has, at least two
    QTest::addColumn<QString>("number");  // a DIF or SYLK number: four decimals

    QTest::newRow("cents") << qint64(12345000) << "$1,234.50" << "1,234.50" << "1234.50" << "1234.5000";
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "$922,337,203,685,477.58"
                             << "922,337,203,685,477.58" << "922337203685477.5807" << "922337203685477.5807";
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "($922,337,203,685,477.58)"
                              << "-922,337,203,685,477.58" << "-922337203685477.5808" << "-922337203685477.5808";
    QTest::newRow("half a cent to even, down") << qint64(50) << "$0.00" << "0.00" << "0.005" << "0.0050";
    QTest::newRow("half a cent to even, up") << qint64(150) << "$0.02" << "0.02" << "0.015" << "0.0150";
    QTest::newRow("below a cent, negative") << qint64(-1) << "$0.00" << "0.00" << "-0.0001" << "-0.0001";
}

void ValueTextsTest::moneyTexts()
{
    QFETCH(qint64, scaled);
    QFETCH(QString, grid);
    QFETCH(QString, printed);
    QFETCH(QString, written);
    QFETCH(QString, number);
    OneTimesheet list(Variant::null(), Currency::fromScaled(scaled));
    const QString field = QStringLiteral("TS_TotalAmount");

    QCOMPARE(list.shown(AmountColumn), grid);
    QStringList expected(TextFormats.size(), written);
    expected.last() = number;  // DIF
    QCOMPARE(list.everyExport(field), expected);
    QCOMPARE(list.sylkNumber(field), number);
    QVERIFY2(list.printedAs(printed), qPrintable(printed));
}

void ValueTextsTest::durationTexts_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<QString>("text");

    const auto length = [](int hours, int minutes, double seconds = 0) {
        return ((hours * 60 + minutes) * 60 + seconds) / 86400;
    };
    QTest::newRow("hours and minutes") << length(1, 30) << "1:30";
    QTest::newRow("seconds are cut") << length(1, 30, 30) << "1:30";
    QTest::newRow("never rounded up to the hour") << length(49, 59, 59) << "49:59";
    QTest::newRow("under a minute") << length(0, 0, 59.9) << "0:00";
    QTest::newRow("a hair below the minute is the minute") << length(0, 10) - 1e-12 << "0:10";
    QTest::newRow("a day") << length(24, 0) << "24:00";
    QTest::newRow("a day and more") << length(25, 0) << "25:00";
    QTest::newRow("hundreds of hours") << length(1000, 7) << "1000:07";
    QTest::newRow("negative") << -length(1, 30, 30) << "-1:30";
    QTest::newRow("negative under a minute") << -length(0, 0, 30) << "0:00";
}

void ValueTextsTest::durationTexts()
{
    QFETCH(double, days);
    QFETCH(QString, text);
    OneTimesheet list(Variant::dateTime(days), Currency());

    QCOMPARE(list.shown(DurationColumn), text);
    QCOMPARE(list.everyExport(QStringLiteral("TS_TotalDuration")), QStringList(TextFormats.size(), text));
    QVERIFY2(list.printedAs(text), qPrintable(text));
    // The timer's totals, never negative, show in labels that keep a date-time value.
    if (days >= 0) {
        TMRXDateTimeLabel label;
        label.DisplayType = dtDuration;
        label.SetValue(days);
        QCOMPARE(label.text(), text);
    }
}

QTEST_MAIN(ValueTextsTest)
#include "tst_valuetexts.moc"
