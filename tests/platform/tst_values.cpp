/*
 * Tests the value types the program stores and shows: Currency, DateTimeValue, Variant, GUID text
 * and MoneyText. Currency holds a whole number scaled by 10000, so "12.34" is 123400, and it
 * rounds half to even when reducing to that scale. DateTimeValue is a double whose whole part
 * counts days from 30 December 1899 and whose fraction is the time of day. The daylight-saving
 * tests prove that conversions from local time do not pass through epoch seconds. initTestCase
 * fixes the time zone for the whole run so those results do not depend on the machine.
 */
#include "core/currency.h"
#include "core/datetime.h"
#include "core/error.h"
#include "core/guid.h"
#include "core/variant.h"
#include "text/moneytext.h"

#include <QRegularExpression>
#include <QTest>

#include <ctime>

class ValuesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void currencyRounding_data();
    void currencyRounding();
    void currencyOutOfRange();
    void currencyParsing_data();
    void currencyParsing();
    void moneyTextInEveryLocale();
    void dateTimeDecoding_data();
    void dateTimeDecoding();
    void dateTimeFromQDateTimeIgnoresDaylightSaving();
    void variantConversions();
    void guidForm();
};

void ValuesTest::initTestCase()
{
    // A zone whose clocks skip an hour in spring and repeat one in autumn, so a conversion
    // that passes through local epoch times shows.
    qputenv("TZ", "Europe/Berlin");
    tzset();
}

void ValuesTest::currencyRounding_data()
{
    QTest::addColumn<double>("scaledValue");
    QTest::addColumn<qint64>("scaled");
    // scaledValue is an amount already multiplied by 10000. Ties go to the even neighbour: 2.5
    // gives 2, 3.5 gives 4, and -12345.5 gives -12346 because 12346 is even. Anything below a
    // half, such as 7.499, rounds down.
    QTest::newRow("whole") << 125000.0 << qint64(125000);
    QTest::newRow("half down to even") << 2.5 << qint64(2);
    QTest::newRow("half up to even") << 3.5 << qint64(4);
    QTest::newRow("negative half to even") << -12345.5 << qint64(-12346);
    QTest::newRow("below half") << 7.499 << qint64(7);
    QTest::newRow("zero") << 0.0 << qint64(0);
}

void ValuesTest::currencyRounding()
{
    QFETCH(double, scaledValue);
    QFETCH(qint64, scaled);
    QCOMPARE(Currency::roundScaled(scaledValue), scaled);
}

void ValuesTest::currencyOutOfRange()
{
    // 1e15 scaled by 10000 is 1e19, which is past the qint64 maximum of about 9.22e18, so it
    // throws. -9.2e14 scales to -9.2e18, which still fits exactly. Infinity is rejected as well.
    QVERIFY_THROWS_EXCEPTION(ConversionError, Currency::fromValue(1e15L));
    QVERIFY_THROWS_EXCEPTION(ConversionError, Currency::fromValue(std::numeric_limits<double>::infinity()));
    QCOMPARE(Currency::fromValue(-9.2e14L).scaled(), qint64(-9200000000000000000LL));
}

void ValuesTest::currencyParsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("scaled");
    // At scale 10000, "60" gives 600000 and "-0.0001" gives -1. A fifth decimal is rounded half to
    // even: 0.00025 becomes 2.5 and rounds to 2, 0.00035 becomes 3.5 and rounds to 4, and 0.000251
    // becomes 2.51 and rounds to 3.
    QTest::newRow("whole") << "60" << true << qint64(600000);
    QTest::newRow("decimals") << "12.34" << true << qint64(123400);
    QTest::newRow("negative") << "-0.0001" << true << qint64(-1);
    QTest::newRow("fifth decimal half to even down") << "0.00025" << true << qint64(2);
    QTest::newRow("fifth decimal half to even up") << "0.00035" << true << qint64(4);
    QTest::newRow("above half") << "0.000251" << true << qint64(3);
    QTest::newRow("point only fraction") << ".5" << true << qint64(5000);
    QTest::newRow("letters") << "12a" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    // Seventeen nines scaled by 10000 overflow qint64, so parsing reports failure instead of
    // wrapping.
    QTest::newRow("too large") << "99999999999999999" << false << qint64(0);
}

void ValuesTest::currencyParsing()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, scaled);
    Currency c;
    QCOMPARE(Currency::parsePlain(text, &c), ok);
    if (ok)
        QCOMPARE(c.scaled(), scaled);
}

void ValuesTest::moneyTextInEveryLocale()
{
    // Amounts a double holds closely enough for two decimals read as the locale writes
    // numbers and currency: its digits, separators, minus sign and currency pattern.
    const QList<qint64> amounts = {-12345678900, 12345678900, 5000, -100, 0};
    // Loops over every locale Qt knows, so each locale's digits, separators, minus sign and
    // currency pattern are checked.
    for (const QLocale &locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        for (const qint64 scaled : amounts) {
            const Currency amount = Currency::fromScaled(scaled);
            // The locale name and the plain amount are carried into the failure message so a
            // mismatch names its case.
            const QByteArray where = (locale.name() + QLatin1Char(' ') + amount.toPlainText()).toUtf8();
            QVERIFY2(MoneyText::number(amount, 2, locale) == locale.toString(amount.toDouble(), 'f', 2), where);
            QVERIFY2(MoneyText::currency(amount, locale) == locale.toCurrencyString(amount.toDouble(), QString(), 2),
                     where);
        }
    }
}

void ValuesTest::dateTimeDecoding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QDateTime>("expected");
    // day is the encoded value of 3 March 2026, and each row adds a fraction of a day to it.
    const double day = DateTimeValue::encodeDate(2026, 3, 3);
    QTest::newRow("zero") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    QTest::newRow("noon") << day + 0.5 << QDateTime(QDate(2026, 3, 3), QTime(12, 0));
    // 14:37 less 1e-10 of a day, about 9 microseconds, must still decode to exactly 14:37, so
    // decoding rounds to the nearest millisecond instead of truncating.
    QTest::newRow("a hair below a minute") << day + (14 * 60 + 37) / 1440.0 - 1e-10
                                           << QDateTime(QDate(2026, 3, 3), QTime(14, 37));
    // The same rounding carries a value just short of the next day into midnight of 4 March.
    QTest::newRow("a hair below midnight") << day + 1 - 1e-10 << QDateTime(QDate(2026, 3, 4), QTime(0, 0));
    QTest::newRow("one ms") << day + 1.0 / 86400000 << QDateTime(QDate(2026, 3, 3), QTime(0, 0, 0, 1));
    // -1.25 decodes to 29 December 1899 at 06:00, not to 28 December at 18:00. The whole part -1
    // picks the day and the 0.25 fraction counts forward from it as time of day.
    QTest::newRow("before the zero day") << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
}

void ValuesTest::dateTimeDecoding()
{
    QFETCH(double, value);
    QFETCH(QDateTime, expected);
    QCOMPARE(DateTimeValue::toQDateTime(value), expected);
    // Encoding back lands on the same whole millisecond.
    QCOMPARE(DateTimeValue::toQDateTime(DateTimeValue::fromQDateTime(expected)), expected);
}

void ValuesTest::dateTimeFromQDateTimeIgnoresDaylightSaving()
{
    using DateTimeValue::encodeDate;
    using DateTimeValue::encodeTime;
    using DateTimeValue::fromQDateTime;
    // 29 March 2026 has no 02:00 to 03:00 here and lasts 23 hours; 25 October 2026 has
    // 02:00 to 03:00 twice and lasts 25 hours. Values count calendar days all the same.
    const QDateTime afterGap(QDate(2026, 3, 29), QTime(3, 30));
    // 03:30 on 29 March falls after the skipped hour, so Berlin is already at UTC+2, which is 7200
    // seconds.
    QCOMPARE(afterGap.offsetFromUtc(), 7200);
    QCOMPARE(fromQDateTime(afterGap), encodeDate(2026, 3, 29) + encodeTime(3, 30));
    // The two midnights are 23 real hours apart, yet their encoded values differ by exactly one
    // day.
    QCOMPARE(fromQDateTime(QDateTime(QDate(2026, 3, 30), QTime(0, 0)))
                 - fromQDateTime(QDateTime(QDate(2026, 3, 29), QTime(0, 0))),
             1.0);
    // 00:30 and 01:30 UTC both read 02:30 local on 25 October, once before and once after the
    // clocks go back. Both must encode to the same value, the calendar's 02:30.
    const QDateTime firstHalfPastTwo = QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC).toLocalTime();
    const QDateTime secondHalfPastTwo = QDateTime(QDate(2026, 10, 25), QTime(1, 30), Qt::UTC).toLocalTime();
    QCOMPARE(firstHalfPastTwo.time(), QTime(2, 30));
    QCOMPARE(secondHalfPastTwo.time(), QTime(2, 30));
    QCOMPARE(fromQDateTime(firstHalfPastTwo), fromQDateTime(secondHalfPastTwo));
    QCOMPARE(fromQDateTime(secondHalfPastTwo), encodeDate(2026, 10, 25) + encodeTime(2, 30));
}

void ValuesTest::variantConversions()
{
    // An empty Variant and a null Variant are different values, as the last check of this test
    // confirms.
    QVERIFY(Variant().isEmpty());
    QVERIFY(Variant::null().isNull());
    QCOMPARE(Variant::null().toText(), QString());
    QCOMPARE(Variant(QStringLiteral("007")).toText(), QStringLiteral("007"));
    // Text is trimmed before conversion, so " 42 " reads as 42. Text that is not a number, such as
    // "abc", throws ConversionError.
    QCOMPARE(Variant(QStringLiteral(" 42 ")).toInteger(), qint64(42));
    QCOMPARE(Variant(QStringLiteral("12.5")).toCurrency(), Currency::fromScaled(125000));
    // Currency as text always shows four decimals: 125000 gives "12.5000" and -5 gives "-0.0005".
    QCOMPARE(Variant(Currency::fromScaled(125000)).toText(), QStringLiteral("12.5000"));
    QCOMPARE(Variant(Currency::fromScaled(-5)).toText(), QStringLiteral("-0.0005"));
    QVERIFY(Variant(QStringLiteral("1")).toBool());
    QVERIFY(!Variant(QStringLiteral("false")).toBool());
    QVERIFY_THROWS_EXCEPTION(ConversionError, Variant(QStringLiteral("abc")).toInteger());
    QVERIFY_THROWS_EXCEPTION(ConversionError, Variant(true).toCurrency());
    QVERIFY(Variant(1) == Variant(qint64(1)));
    QVERIFY(!(Variant::null() == Variant()));
}

void ValuesTest::guidForm()
{
    const QString key = newGuidText();
    // The text form is braces around upper-case hex digit groups of 8, 4, 4, 4 and 12.
    QVERIFY(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
                .match(key)
                .hasMatch());
    // Two calls must give different keys.
    QVERIFY(newGuidText() != key);
}

QTEST_GUILESS_MAIN(ValuesTest)
#include "tst_values.moc"
