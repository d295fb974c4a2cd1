/*
 * Checks how TMRXDateTimeLabel turns a TDateTime into text for each display type and which value
 * it keeps afterwards, with US English formatting set once for the test case. The at helper builds
 * TDateTime values from calendar parts.
 */
#include "controls/MRXLabel.h"

#include <QLocale>
#include <QTest>

Q_DECLARE_METATYPE(TMRXLabelDisplayType)

namespace {

// Time parts default to zero, so at(y, m, d) gives a value at midnight.
TDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0)
{
    return DateTimeValue::encode({year, month, day, hour, minute, second, msec});
}

}  // namespace

class MRXLabelTest : public QObject {
    Q_OBJECT
private slots:
    // A fixed locale keeps the expected captions, month first with a 12-hour clock, the same on
    // every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void setValue_data();
    void setValue();
    void clearKeepsTheValue();
};

void MRXLabelTest::setValue_data()
{
    QTest::addColumn<TMRXLabelDisplayType>("displayType");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("stored");
    // Subtracting two times two minutes apart need not give exactly two minutes in floating point;
    // the label must show 12:02:00 AM and store exactly encodeTime(0, 2).
    const TDateTime twoMinutes = at(2026, 3, 2, 9, 2) - at(2026, 3, 2, 9, 0);
    QTest::newRow("date and time") << dtDateTime << at(2004, 3, 5, 14, 7, 9) << "3/5/2004 2:07:09 PM"
                                   << at(2004, 3, 5, 14, 7, 9);
    QTest::newRow("midnight shows the date alone") << dtDateTime << at(2004, 3, 5) << "3/5/2004" << at(2004, 3, 5);
    QTest::newRow("date") << dtDate << at(2004, 3, 5, 14, 7, 9) << "3/5/2004" << at(2004, 3, 5, 14, 7, 9);
    // 1.5 / 24 is an hour and a half as a fraction of a day, shown as 1:30:00 AM.
    QTest::newRow("a duration as a time of day") << dtTime << 1.5 / 24 << "1:30:00 AM" << 1.5 / 24;
    // 1 + 2 / 24 is one day and two hours; only the two hours show.
    QTest::newRow("a day or more shows the part below 24 hours")
        << dtTime << 1 + 2.0 / 24 << "2:00:00 AM" << 1 + 2.0 / 24;
    QTest::newRow("zero is midnight") << dtTime << 0.0 << "12:00:00 AM" << 0.0;
    // 999 ms is dropped, not rounded up: both the caption and the stored value stop at 2:07:09 PM.
    QTest::newRow("milliseconds are dropped") << dtDateTime << at(2004, 3, 5, 14, 7, 9, 999) << "3/5/2004 2:07:09 PM"
                                              << at(2004, 3, 5, 14, 7, 9);
    QTest::newRow("a hair below a whole second is that second")
        << dtTime << twoMinutes << "12:02:00 AM" << DateTimeValue::encodeTime(0, 2);
}

void MRXLabelTest::setValue()
{
    QFETCH(TMRXLabelDisplayType, displayType);
    QFETCH(double, value);
    QFETCH(QString, caption);
    QFETCH(double, stored);
    TMRXDateTimeLabel label;
    label.DisplayType = displayType;
    label.SetValue(value);
    QCOMPARE(label.text(), caption);
    QCOMPARE(label.Value(), stored);
}

void MRXLabelTest::clearKeepsTheValue()
{
    TMRXDateTimeLabel label;
    label.SetValue(at(2004, 3, 5, 14, 7));
    // Clear empties the text only; Value keeps what SetValue stored.
    label.Clear();
    QCOMPARE(label.text(), QString());
    QCOMPARE(label.Value(), at(2004, 3, 5, 14, 7));
}

QTEST_MAIN(MRXLabelTest)
#include "tst_mrxlabel.moc"
