/*
 * Checks the minute truncation of TDateTime values and the amount computed from an hourly rate and
 * a duration. A TDateTime counts days and keeps the time of day as the fraction, so 14:37 is
 * 877/1440, about 0.609028. Currency values are scaled integers in ten-thousandths, so 600000 is
 * 60.
 */
#include "core/error.h"
#include "timeandamount.h"

#include <QTest>

namespace {
TDateTime at(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    return DateTimeValue::encode({y, mo, d, h, mi, s, ms});
}

}  // namespace

class TimeAndAmountTest : public QObject {
    Q_OBJECT
private slots:
    void truncToMinute_data();
    void truncToMinute();
    void timeToMinute();
    void amountFromRate_data();
    void amountFromRate();
    void amountOutOfRange();
};

void TimeAndAmountTest::truncToMinute_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("seconds cut, not rounded") << at(2026, 3, 3, 14, 37, 59, 999) << at(2026, 3, 3, 14, 37);
    QTest::newRow("whole minute unchanged") << at(2026, 3, 3, 14, 37) << at(2026, 3, 3, 14, 37);
    QTest::newRow("last minute of the day") << at(2026, 3, 3, 23, 59, 59, 999) << at(2026, 3, 3, 23, 59);
    // 1e-11 of a day is under a microsecond; the value truncates to 9:00, not 8:59.
    QTest::newRow("a hair below a minute is that minute") << at(2026, 3, 3, 9, 0) - 1e-11 << at(2026, 3, 3, 9, 0);
    QTest::newRow("midnight") << at(2026, 3, 4, 0, 0) << at(2026, 3, 4, 0, 0);
}

void TimeAndAmountTest::truncToMinute()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(TruncToMinute(value), expected);
}

void TimeAndAmountTest::timeToMinute()
{
    const TDateTime t = TimeToMinute(at(2026, 3, 3, 14, 37, 45));
    // The date part is dropped; only the time of day remains.
    QCOMPARE(t, DateTimeValue::encodeTime(14, 37));
    QVERIFY(qAbs(t - 0.609027777) < 1e-8);
    QCOMPARE(TimeToMinute(at(2026, 3, 3, 23, 59, 59, 999)), DateTimeValue::encodeTime(23, 59));
}

void TimeAndAmountTest::amountFromRate_data()
{
    QTest::addColumn<qint64>("rate");
    QTest::addColumn<double>("duration");
    QTest::addColumn<qint64>("amount");
    // 0.0625 day is 1.5 h, and 60 × 1.5 = 90, which is 900000 scaled.
    QTest::newRow("60/h for 1h30") << qint64(600000) << 0.0625 << qint64(900000);
    // 1/72 day is 20 min, and 45 × 1/3 = 15, which is 150000.
    QTest::newRow("45/h for 20 min") << qint64(450000) << 1.0 / 72 << qint64(150000);
    QTest::newRow("60/h for 2h10") << qint64(600000) << 130.0 / 1440 << qint64(1300000);
    // A rate of 1 ten-thousandth for 1.5 h gives 1.5, which rounds half to even: 2. The next row
    // gives 4.5 h, which rounds to 4.
    QTest::newRow("1.5 ten-thousandths to the even 2") << qint64(1) << 0.0625 << qint64(2);
    QTest::newRow("4.5 ten-thousandths to the even 4") << qint64(1) << 4.5 / 24 << qint64(4);
    QTest::newRow("zero rate") << qint64(0) << 0.5 << qint64(0);
    QTest::newRow("zero duration") << qint64(600000) << 0.0 << qint64(0);
    QTest::newRow("negative duration") << qint64(600000) << -0.0625 << qint64(-900000);
}

void TimeAndAmountTest::amountFromRate()
{
    QFETCH(qint64, rate);
    QFETCH(double, duration);
    QFETCH(qint64, amount);
    QCOMPARE(AmountFromRate(Currency::fromScaled(rate), duration).scaled(), amount);
}

void TimeAndAmountTest::amountOutOfRange()
{
    // Half the int64 range per hour over 10 days (240 h) cannot fit a Currency, so ConversionError
    // is thrown.
    QVERIFY_THROWS_EXCEPTION(ConversionError, AmountFromRate(Currency::fromScaled(INT64_MAX / 2), 10.0));
}

QTEST_MAIN(TimeAndAmountTest)
#include "tst_timeandamount.moc"
