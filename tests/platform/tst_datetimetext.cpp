/*
 * Tests DateTimeText, which writes TDateTime values as text and reads them back, using the default
 * QLocale or one passed in. A TDateTime counts whole days from 30 December 1899, with the time of
 * day as the fraction. Each test sets its locale as the default, and cleanup() restores the system
 * locale after each one. initTestCase fixes TZ once, to a zone with a daylight-saving change, for
 * the whole run. Formatting and parsing are first checked against fixed texts, then together as
 * round trips: in six locales, and in every locale Qt lists.
 */
#include "text/datetimetext.h"

#include <QTest>

#include <ctime>

using DateTimeValue::encodeDate;
using DateTimeValue::encodeTime;

namespace {
// Adds the whole-day date to the time fraction. at(2026, 3, 2) is midnight, whose fraction is
// zero.
TDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return encodeDate(year, month, day) + encodeTime(hour, minute, second);
}
}  // namespace

class TestDateTimeText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void formats_data();
    void formats();
    void formatDateTime_data();
    void formatDateTime();
    void formatTimeShowsTheTimeOfDayOnly();
    void parse_data();
    void parse();
    void rejects_data();
    void rejects();
    void roundTrip_data();
    void roundTrip();
    void everyLocaleReadsBackWhatItWrote();
};

void TestDateTimeText::initTestCase()
{
    // A zone with a daylight-saving change, so a value in its skipped hour shows whether the
    // texts ever pass through local date-times.
    qputenv("TZ", "Europe/Berlin");
    // tzset makes the C library read the new TZ value, so the change takes effect in functions
    // that use it.
    tzset();
}

void TestDateTimeText::cleanup()
{
    // Each test changes the default locale. Restoring it after every test function keeps the next
    // one from inheriting it.
    QLocale::setDefault(QLocale::system());
}

void TestDateTimeText::formats_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QString>("longTime");

    // Rows named after where a zone stands still expect patterns with no zone in them, and quoted
    // literal text, as in bg_BG, is kept.
    QTest::newRow("en_AU") << "en_AU" << "d/M/yyyy" << "h:mm:ss AP";
    QTest::newRow("en_US") << "en_US" << "M/d/yyyy" << "h:mm:ss AP";
    QTest::newRow("de_DE") << "de_DE" << "dd.MM.yyyy" << "HH:mm:ss";
    QTest::newRow("zone first") << "zh_CN" << "yyyy/M/d" << "HH:mm:ss";
    QTest::newRow("zone in parentheses") << "ca_ES" << "d/M/yyyy" << "H:mm:ss";
    QTest::newRow("zone in brackets") << "yue_HK" << "yyyy/M/d" << "APh:mm:ss";
    QTest::newRow("year inside") << "ko_KR" << "yyyy. M. d." << "AP h시 m분 s초";
    QTest::newRow("quoted text kept") << "bg_BG" << "d.MM.yyyy 'г'." << "H:mm:ss 'ч'.";
    QTest::newRow("zone after a comma") << "sq_AL" << "d.M.yyyy" << "h:mm:ss AP";
}

void TestDateTimeText::formats()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));

    QTEST(DateTimeText::shortDateFormat(), "shortDate");
    QTEST(DateTimeText::longTimeFormat(), "longTime");
}

void TestDateTimeText::formatDateTime_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // 17:30:05 on 2 March 2026 shows each locale's day/month order and its 12- or 24-hour clock.
    const TDateTime afternoon = at(2026, 3, 2, 17, 30, 5);
    QTest::newRow("en_AU") << "en_AU" << afternoon << "2/3/2026 5:30:05 PM";
    QTest::newRow("en_US") << "en_US" << afternoon << "3/2/2026 5:30:05 PM";
    QTest::newRow("de_DE") << "de_DE" << afternoon << "02.03.2026 17:30:05";
    QTest::newRow("zone first") << "zh_CN" << afternoon << "2026/3/2 17:30:05";
    // A value with no fraction is written as the date alone. One second past midnight brings the
    // time back, shown as 12:00:01 AM.
    QTest::newRow("midnight: date alone") << "en_AU" << at(2026, 3, 2) << "2/3/2026";
    QTest::newRow("a second after midnight") << "en_AU" << at(2026, 3, 2, 0, 0, 1) << "2/3/2026 12:00:01 AM";
    // 0.75 is three quarters of day zero: 30 December 1899 at 18:00.
    QTest::newRow("time of day alone") << "en_AU" << 0.75 << "30/12/1899 6:00:00 PM";
    QTest::newRow("zero") << "de_DE" << 0.0 << "30.12.1899";
}

void TestDateTimeText::formatDateTime()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QLocale::setDefault(QLocale(locale));

    QTEST(DateTimeText::formatDateTime(value), "text");
}

void TestDateTimeText::formatTimeShowsTheTimeOfDayOnly()
{
    QLocale::setDefault(QLocale("en_US"));
    // One day plus 1:30 is 31 December 1899 at 1:30 AM. formatTime drops the day and formatDate
    // drops the time.
    const TDateTime dayAndAHalfHour = 1 + encodeTime(1, 30);

    QCOMPARE(DateTimeText::formatTime(dayAndAHalfHour), QStringLiteral("1:30:00 AM"));
    QCOMPARE(DateTimeText::formatDate(dayAndAHalfHour), QStringLiteral("12/31/1899"));
}

void TestDateTimeText::parse_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    const TDateTime afternoon = at(2026, 3, 2, 17, 30, 5);
    const TDateTime withoutSeconds = at(2026, 3, 2, 17, 30);
    // Parsing takes more than formatting writes: extra blanks, lower-case markers, missing
    // seconds, padded dates, 24-hour times, and a date or time alone.
    QTest::newRow("date and time") << "en_AU" << "2/3/2026 5:30:05 PM" << afternoon;
    QTest::newRow("blanks around and between") << "en_AU" << "  2/3/2026 \t 5:30:05  PM " << afternoon;
    QTest::newRow("no seconds, lower case") << "en_AU" << "2/3/2026 5:30 pm" << withoutSeconds;
    QTest::newRow("24-hour time, padded date") << "en_AU" << "02/03/2026 17:30" << withoutSeconds;
    QTest::newRow("date alone") << "en_AU" << "2/3/2026" << at(2026, 3, 2);
    // A time alone gives only the fraction, so the value falls on day zero.
    QTest::newRow("time alone") << "en_AU" << "5:30:00 PM" << encodeTime(17, 30);
    QTest::newRow("24-hour time alone") << "en_AU" << "17:30:00" << encodeTime(17, 30);
    QTest::newRow("en_US") << "en_US" << "3/2/2026 5:30:05 PM" << afternoon;
    QTest::newRow("de_DE") << "de_DE" << "02.03.2026 17:30:05" << afternoon;
    QTest::newRow("de_DE unpadded, no seconds") << "de_DE" << "2.3.2026 17:30" << withoutSeconds;
    QTest::newRow("blanks inside the date") << "ko_KR" << "2026. 3. 2. 오후 5시 30분 5초" << afternoon;
    QTest::newRow("epoch day with a time") << "en_US" << "12/30/1899 6:00:00 PM" << 0.75;
    QTest::newRow("C: time without seconds") << "C" << "17:30" << encodeTime(17, 30);
    // The C locale also takes a month name written in lower case.
    QTest::newRow("C: month name") << "C" << "2 mar 2026 17:30:05" << afternoon;
    // The row's name says the locale's own marker uses a different blank. A plain blank typed in
    // its place is still accepted.
    QTest::newRow("marker typed with a plain blank") << "es_US" << "2/3/2026 5:30:05 p. m." << afternoon;
    // 12 AM is hour zero, so the value is one second after midnight.
    QTest::newRow("12 AM is midnight") << "en_US" << "3/2/2026 12:00:01 AM" << at(2026, 3, 2, 0, 0, 1);
}

void TestDateTimeText::parse()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));

    bool ok = false;
    const TDateTime value = DateTimeText::parseDateTime(text, &ok);
    QVERIFY(ok);
    QTEST(value, "value");
}

void TestDateTimeText::rejects_data()
{
    QTest::addColumn<QString>("text");

    // Every row is read in en_AU, so 31/2/2026 means 31 February and 2/3/26 has a two-digit year.
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("words") << "yesterday";
    QTest::newRow("no such day") << "31/2/2026";
    QTest::newRow("two-digit year") << "2/3/26";
    QTest::newRow("no such hour") << "2/3/2026 25:00:00";
    QTest::newRow("trailing text") << "2/3/2026 5:30:05 PM later";
    QTest::newRow("time before date") << "5:30:05 PM 2/3/2026";
    QTest::newRow("afternoon hour with a marker") << "2/3/2026 17:30 PM";
}

void TestDateTimeText::rejects()
{
    QFETCH(QString, text);
    QLocale::setDefault(QLocale("en_AU"));

    bool ok = true;
    // A rejected text gives 0.0 and sets ok to false. ok starts as true, so the change is visible.
    QCOMPARE(DateTimeText::parseDateTime(text, &ok), 0.0);
    QVERIFY(!ok);
}

void TestDateTimeText::roundTrip_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");

    // The values include 02:30 on 29 March 2026, an hour the TZ from initTestCase skips. It reads
    // back only if no step converts through local time.
    const QList<QPair<const char *, TDateTime>> values{
        {"midnight", at(2026, 3, 2)},
        {"time of day alone", 0.75},
        {"afternoon", at(2026, 3, 2, 17, 30, 5)},
        {"last second of a year", at(1999, 12, 31, 23, 59, 59)},
        {"hour skipped by daylight saving", at(2026, 3, 29, 2, 30)},
    };
    // The locales cover day-first and month-first orders, the Korean layout, and two right-to-left
    // locales.
    for (const char *locale : {"en_AU", "en_US", "de_DE", "ko_KR", "fa_IR", "ar_EG"})
        for (const auto &[name, value] : values)
            QTest::addRow("%s %s", locale, name) << QString::fromLatin1(locale) << value;
}

void TestDateTimeText::roundTrip()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QLocale::setDefault(QLocale(locale));

    // Every value holds whole seconds, so the text written for it must parse back to the same
    // value.
    const QString text = DateTimeText::formatDateTime(value);
    bool ok = false;
    QCOMPARE(DateTimeText::parseDateTime(text, &ok), value);
    QVERIFY2(ok, qPrintable(text));
}

// Every locale Qt knows: a value written as text reads back to the same second. Failures are
// gathered so one run names every locale that does not.
void TestDateTimeText::everyLocaleReadsBackWhatItWrote()
{
    // Five values: an afternoon, a late-year morning with a one-digit hour and minute, a midnight,
    // the skipped hour, and a time alone.
    const TDateTime values[] = {at(2026, 3, 2, 17, 30, 5), at(2026, 12, 28, 9, 5, 1), at(2026, 3, 2),
                                at(2026, 3, 29, 2, 30), 0.75};
    QStringList failures;
    // matchingLocales with all three Any values lists every locale Qt has.
    for (const QLocale &locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        for (const TDateTime value : values) {
            // The locale is passed to both calls rather than set as the default.
            const QString text = DateTimeText::formatDateTime(value, locale);
            bool ok = false;
            const TDateTime back = DateTimeText::parseDateTime(text, &ok, locale);
            // A failure is gathered with the locale's name and the text written, and the run goes
            // on to the next value.
            if (!ok || back != value)
                failures << locale.name() + QStringLiteral(": ") + text;
        }
    }
    QCOMPARE(failures, QStringList());
}

QTEST_GUILESS_MAIN(TestDateTimeText)
#include "tst_datetimetext.moc"
