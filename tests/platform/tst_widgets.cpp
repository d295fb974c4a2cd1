/*
 * Tests the program's input widgets and their binding to data. It covers MoneyEdit and NumberEdit
 * typing and display, TextLengthLimit, the date, time and duration boxes, ErrorIndicator marks,
 * validators, EditButton and hints. FieldBindings ties widgets to MemoryData fields both ways, and
 * each bindings test moves the data through open, append, setValue, post or cancel. It then checks
 * what the widgets show and what typing stores. init sets the default locale to en_AU before every
 * test, so dates read day/month/year and the decimal mark is a point unless a test changes it.
 * Tests that need today install a FakeClock and clear it with setCurrent(nullptr) at their end.
 */
#include "engine/memorydata.h"
#include "widgets/datetimeboxes.h"
#include "widgets/editbutton.h"
#include "widgets/errorindicator.h"
#include "widgets/fieldbindings.h"
#include "widgets/hints.h"
#include "widgets/moneyedit.h"
#include "widgets/numberedit.h"
#include "widgets/textlimit.h"
#include "widgets/validators.h"

#include "core/characters.h"
#include "core/error.h"
#include "seams/clock.h"
#include "text/datetimetext.h"
#include "fakeclock.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Parses a plain amount for the test tables. qFatal stops the whole run on a bad literal, so a
// typo in a table cannot pass as a failed comparison.
Currency money(const char *plain)
{
    Currency value;
    if (!Currency::parsePlain(QString::fromLatin1(plain), &value))
        qFatal("bad amount %s", plain);
    return value;
}

TDateTime date(int year, int month, int day)
{
    return DateTimeValue::encodeDate(year, month, day);
}

// The caption shown above a box's drop-down calendar; empty when none shows.
QString shownCalendarCaption(const DateBox &box)
{
    for (const QLabel *label : box.calendar()->window()->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty())
            return label->text();
    return QString();
}

// The user leaves a box: what a focus change would end.
void leave(QLineEdit *edit)
{
    // Emitting editingFinished directly stands in for a focus change, so no window has to be shown
    // or focused.
    emit edit->editingFinished();
}

}  // namespace

class WidgetsTest : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from the same locale, even after moneyTakesPointAndComma switches it.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("en_AU"))); }

    void moneyText_data();
    void moneyText();
    void moneyTyped_data();
    void moneyTyped();
    void moneyUntouchedReadsBackExactly();
    void moneyTidiesWhatWasTypedWhenLeft();
    void moneyTakesPointAndComma_data();
    void moneyTakesPointAndComma();
    void numberEdit_data();
    void numberEdit();
    void textLimitCountsWholeCharacters_data();
    void textLimitCountsWholeCharacters();

    void dateBoxTakesDatesOnly_data();
    void dateBoxTakesDatesOnly();
    void dateBoxKeepsWhatItCannotRead();
    void dateBoxCalendarPick();
    void pickOnlyDateBoxTakesNoTyping();
    void dateBoxCalendarCaption_data();
    void dateBoxCalendarCaption();
    void timeEditTakesTimesOnly();
    void durationEdit_data();
    void durationEdit();

    void errorMarkSitsBesideItsControl();
    void requiredFieldValidator();
    void validatorsFindTheFirstOfAControl();

    void bindingsShowTheRecord();
    void bindingsStoreWhatTheUserTypes();
    void bindingsMemoAndDateBox();
    void bindingsComboBoxAndLabel();
    void bindingsNumbersAndCheckBox();
    void bindingsEditableComboBox();
    void bindingsLabelShowsTheFieldsType();
    void editButtonIsTypedIntoByNobody();

    void hintsReachTheStatusBar();
};

void WidgetsTest::moneyText_data()
{
    QTest::addColumn<Currency>("value");
    QTest::addColumn<QString>("text");
    // setValue shows at least two decimals and keeps up to four as the amount has them: 45.5 shows
    // "45.50", while 0.125 and 62.9417 show as they are.
    QTest::newRow("zero") << Currency() << "0.00";
    QTest::newRow("two decimals added") << money("45.5") << "45.50";
    QTest::newRow("whole") << money("120") << "120.00";
    QTest::newRow("four decimals kept") << money("62.9417") << "62.9417";
    QTest::newRow("three decimals kept") << money("0.125") << "0.125";
    QTest::newRow("large") << money("99999999999999.9999") << "99999999999999.9999";
}

void WidgetsTest::moneyText()
{
    QFETCH(Currency, value);
    QFETCH(QString, text);
    MoneyEdit edit;
    edit.setValue(value);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.value(), value);
    // A value set in code is not a user change, and amounts are right-aligned.
    QVERIFY(!edit.isModified());
    QCOMPARE(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

void WidgetsTest::moneyTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Currency>("value");
    QTest::newRow("plain") << "45.5" << "45.5" << money("45.5");
    QTest::newRow("empty is nothing") << "" << "" << Currency();
    QTest::newRow("point alone") << "." << "." << Currency();
    // Typing filters each key. A minus sign, a fifth decimal and letters are dropped, and whole
    // digits stop at 14, the most the currency holds alongside four decimals.
    QTest::newRow("no minus sign") << "-12" << "12" << money("12");
    QTest::newRow("no fifth decimal") << "1.23456" << "1.2345" << money("1.2345");
    QTest::newRow("no letters") << "1a2" << "12" << money("12");
    QTest::newRow("no more whole digits than the currency holds")
        << "1234567890123456" << "12345678901234" << money("12345678901234");
}

void WidgetsTest::moneyTyped()
{
    QFETCH(QString, typed);
    MoneyEdit edit;
    // Clears the box so typing starts on empty text.
    edit.clear();
    QTest::keyClicks(&edit, typed);
    QTEST(edit.text(), "shown");
    QTEST(edit.value(), "value");
}

void WidgetsTest::moneyUntouchedReadsBackExactly()
{
    MoneyEdit edit;
    edit.setValue(money("45.1234"));
    // Leaving a box whose text came from setValue must neither reformat it nor mark it modified.
    leave(&edit);
    QCOMPARE(edit.value(), money("45.1234"));
    QCOMPARE(edit.text(), QStringLiteral("45.1234"));
    QVERIFY(!edit.isModified());
}

void WidgetsTest::moneyTidiesWhatWasTypedWhenLeft()
{
    MoneyEdit edit;
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("7.5"));
    leave(&edit);
    // Leaving after typing tidies "7.5" to "7.50" but keeps isModified set, so the edit still
    // counts as the user's change.
    QCOMPARE(edit.text(), QStringLiteral("7.50"));
    QCOMPARE(edit.value(), money("7.5"));
    QVERIFY2(edit.isModified(), "tidying keeps the user's change a change");
}

void WidgetsTest::moneyTakesPointAndComma_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // once the box is left
    // Both a point and a comma are taken as the decimal mark whatever the locale, and leaving
    // shows the locale's own mark. In the last row the second mark is dropped, so "45,5.1" becomes
    // 45,51.
    QTest::newRow("comma locale, point typed") << "de_DE" << "45.50" << "45,50";
    QTest::newRow("comma locale, comma typed") << "de_DE" << "45,50" << "45,50";
    QTest::newRow("point locale, comma typed") << "en_AU" << "45,50" << "45.50";
    QTest::newRow("point locale, point typed") << "en_AU" << "45.5" << "45.50";
    QTest::newRow("no second mark") << "de_DE" << "45,5.1" << "45,51";
}

void WidgetsTest::moneyTakesPointAndComma()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QLocale::setDefault(QLocale(locale));
    MoneyEdit edit;
    edit.selectAll();
    QTest::keyClicks(&edit, typed);
    leave(&edit);
    QTEST(edit.text(), "shown");
    // Every row stores 45.5 except the one whose second mark was dropped, which stores 45.51.
    QCOMPARE(edit.value(), typed.endsWith(QLatin1String("5.1")) ? money("45.51") : money("45.5"));
}

void WidgetsTest::numberEdit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // A value of -1 marks rows where value() must be empty and inputError must name the text.
    QTest::addColumn<qint64>("value");  // -1: none, the text is named as an error
    QTest::newRow("a reading") << "12150" << "12150" << qint64(12150);
    QTest::newRow("empty is 0") << "" << "" << qint64(0);
    QTest::newRow("leading zeros") << "007" << "007" << qint64(7);
    QTest::newRow("the largest") << "2147483647" << "2147483647" << qint64(2147483647);
    // 2147483647 is the largest 32-bit signed int. One more is kept as typed and reported as an
    // error instead of wrapping to a negative number.
    QTest::newRow("one past the largest, never wrapped") << "2147483648" << "2147483648" << qint64(-1);
    QTest::newRow("far too large, kept as typed") << "99999999999999" << "99999999999999" << qint64(-1);
    // Unlike MoneyEdit, a minus sign is kept in the text and reported as an error rather than
    // dropped.
    QTest::newRow("negative") << "-5" << "-5" << qint64(-1);
    QTest::newRow("no letters") << "1a2" << "12" << qint64(12);
}

void WidgetsTest::numberEdit()
{
    QFETCH(QString, typed);
    QFETCH(qint64, value);
    NumberEdit edit;
    // A new box shows "0". Selecting all and deleting empties it before typing.
    QCOMPARE(edit.text(), QStringLiteral("0"));
    QCOMPARE(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, typed);
    QTEST(edit.text(), "shown");
    if (value < 0) {
        QVERIFY(!edit.value());
        QCOMPARE(edit.inputError(),
                 QStringLiteral("\"%1\" is not a whole number from 0 to 2147483647.").arg(edit.text()));
    } else {
        QCOMPARE(edit.value(), std::optional<qint64>(value));
        QVERIFY(edit.inputError().isEmpty());
    }
}

void WidgetsTest::textLimitCountsWholeCharacters_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("inserted");  // typed or pasted at the cursor
    QTest::addColumn<QString>("after");
    // This emoji is two UTF-16 units in a QString but must count as one character against the
    // limit.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("an emoji in the last place is one character") << 5 << "abcd" << 4 << emoji << "abcd" + emoji;
    QTest::newRow("an emoji past the limit is dropped whole") << 5 << "abcde" << 5 << emoji << "abcde";
    QTest::newRow("a paste is cut at the limit") << 5 << "" << 0 << "abcdefgh" << "abcde";
    QTest::newRow("a paste is cut before a character that does not fit")
        << 5 << "abc" << 3 << "d" + emoji + emoji << "abcd" + emoji;
    QTest::newRow("typing into a full box changes nothing") << 3 << "abc" << 1 << "x" << "abc";
    // Three emojis are six UTF-16 units, yet they fit a limit of 3.
    QTest::newRow("emojis count once each") << 3 << emoji + emoji << 2 << emoji << emoji + emoji + emoji;
    QTest::newRow("a letter with its accent is one character")
        << 3 << "ab" << 2 << QString::fromUtf8("e\xCC\x81x") << QString::fromUtf8("abe\xCC\x81");
}

void WidgetsTest::textLimitCountsWholeCharacters()
{
    QFETCH(int, maximum);
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, inserted);
    QLineEdit edit;
    TextLengthLimit limit;
    limit.setMaximum(maximum);
    edit.setValidator(&limit);
    edit.setText(before);
    edit.setCursorPosition(cursor);
    edit.insert(inserted);
    QTEST(edit.text(), "after");
    // Whatever was inserted, the counted characters never exceed the maximum.
    QVERIFY(Characters::count(edit.text()) <= maximum);
}

void WidgetsTest::dateBoxTakesDatesOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Variant>("value");
    QTest::addColumn<int>("edits");
    // With en_AU, "05/03/2004" and "5/3/2004" are both 5 March 2004. A time or an unreadable text
    // leaves the preset 1 January 2026 and emits no edited signal.
    QTest::newRow("short date") << "05/03/2004" << Variant::dateTime(date(2004, 3, 5)) << 1;
    QTest::newRow("single digits") << "5/3/2004" << Variant::dateTime(date(2004, 3, 5)) << 1;
    QTest::newRow("emptied") << "" << Variant::null() << 1;
    QTest::newRow("a time is no date") << "10:30" << Variant::dateTime(date(2026, 1, 1)) << 0;
    QTest::newRow("no date at all") << "soon" << Variant::dateTime(date(2026, 1, 1)) << 0;
}

void WidgetsTest::dateBoxTakesDatesOnly()
{
    QFETCH(QString, typed);
    DateBox box;
    box.setValue(Variant::dateTime(date(2026, 1, 1)));
    QSignalSpy edited(&box, &DateTimeBox::edited);
    box.lineEdit()->clear();
    QTest::keyClicks(box.lineEdit(), typed);
    // keyClicks with an empty string types nothing, so textEdited is emitted by hand as a user's
    // clearing would emit it.
    if (typed.isEmpty())
        emit box.lineEdit()->textEdited(QString());
    QTEST(box.value(), "value");
    QFETCH(int, edits);
    // Only the presence or absence of edited signals is checked, not their number.
    QCOMPARE(edited.isEmpty(), edits == 0);
}

void WidgetsTest::dateBoxKeepsWhatItCannotRead()
{
    FakeClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    Clock::setCurrent(&clock);
    DateBox box;
    box.setValue(Variant::dateTime(date(2004, 3, 5)));
    QCOMPARE(box.text(), QStringLiteral("5/3/2004"));
    QVERIFY(box.inputError().isEmpty());
    box.lineEdit()->selectAll();
    // 31 February is no real date. The text stays as typed, the value keeps 5 March 2004, and
    // inputError names the text.
    QTest::keyClicks(box.lineEdit(), QStringLiteral("31/02/2004"));
    leave(box.lineEdit());
    QCOMPARE(box.text(), QStringLiteral("31/02/2004"));
    QCOMPARE(box.value(), Variant::dateTime(date(2004, 3, 5)));
    QCOMPARE(box.inputError(), QStringLiteral("\"31/02/2004\" is not a date such as 31/12/2026."));

    box.lineEdit()->selectAll();
    QTest::keyClicks(box.lineEdit(), QStringLiteral("06/03/2004"));
    leave(box.lineEdit());
    // A readable date is reformatted on leaving, with the leading zero dropped, and the error is
    // cleared.
    QCOMPARE(box.text(), QStringLiteral("6/3/2004"));
    QVERIFY(box.inputError().isEmpty());

    // An empty Variant empties the box, and its value then reads as null.
    box.setValue(Variant());
    QCOMPARE(box.text(), QString());
    QVERIFY(box.value().isNull());
    Clock::setCurrent(nullptr);
}

void WidgetsTest::dateBoxCalendarPick()
{
    FakeClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    Clock::setCurrent(&clock);
    DateBox box;
    box.show();
    QSignalSpy edited(&box, &DateTimeBox::edited);
    box.calendarButton()->click();
    QVERIFY(box.calendar() && box.calendar()->isVisible());
    // The calendar of an empty box opens on the fake clock's today, 2 March 2026.
    QCOMPARE(box.calendar()->selectedDate(), QDate(2026, 3, 2));  // an empty box opens on today
    // A click on a calendar day closes the calendar, stores the date, shows it as d/m/yyyy and
    // emits edited once.
    emit box.calendar()->clicked(QDate(2026, 3, 20));
    QVERIFY(!box.calendar()->isVisible());
    QCOMPARE(box.value(), Variant::dateTime(date(2026, 3, 20)));
    QCOMPARE(box.text(), QStringLiteral("20/3/2026"));
    QCOMPARE(edited.size(), 1);

    // Read-only reaches both parts of the box: the line edit stops typing and the calendar button
    // is disabled.
    box.setReadOnly(true);
    QVERIFY(box.lineEdit()->isReadOnly());
    QVERIFY(!box.calendarButton()->isEnabled());
    Clock::setCurrent(nullptr);
}

void WidgetsTest::pickOnlyDateBoxTakesNoTyping()
{
    FakeClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    Clock::setCurrent(&clock);
    DateBox box;
    box.setPickOnly(true);
    box.setCalendarTitle(QStringLiteral("Select Start Date"));
    box.show();
    // In pick-only mode typed keys are ignored, so the text and value stay empty.
    QTest::keyClicks(box.lineEdit(), QStringLiteral("5/3/2004"));
    QCOMPARE(box.text(), QString());
    QVERIFY(box.value().isNull());

    // The keyboard drops the calendar down all the same, and Enter takes its date.
    QTest::keyClick(box.lineEdit(), Qt::Key_F4);
    QVERIFY(box.calendar() && box.calendar()->isVisible());
    QCOMPARE(box.calendar()->accessibleName(), QStringLiteral("Select Start Date"));
    emit box.calendar()->activated(QDate(2026, 3, 20));
    QCOMPARE(box.value(), Variant::dateTime(date(2026, 3, 20)));

    // Read-only and back: still no typing.
    box.setReadOnly(true);
    QVERIFY(!box.calendarButton()->isEnabled());
    // Leaving read-only enables the button again, yet the line edit stays read-only because the
    // box is pick-only.
    box.setReadOnly(false);
    QVERIFY(box.calendarButton()->isEnabled());
    QVERIFY(box.lineEdit()->isReadOnly());
    Clock::setCurrent(nullptr);
}

void WidgetsTest::dateBoxCalendarCaption_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("labelLeadsToTextBox");
    QTest::addColumn<QString>("caption");

    // An explicit title wins. Without one, the caption is "Select " plus the label text with its &
    // and colon removed, whether the label's buddy is the box or its line edit. With neither, the
    // caption is empty.
    QTest::newRow("its own title") << "Select Timesheet Start Date" << "Beginning Start Date:" << false
                                   << "Select Timesheet Start Date";
    QTest::newRow("named after its label") << "" << "&Start Date:" << false << "Select Start Date";
    QTest::newRow("label leads to its text box") << "" << "End Date:" << true << "Select End Date";
    QTest::newRow("neither title nor label") << "" << "" << false << "";
}

void WidgetsTest::dateBoxCalendarCaption()
{
    QFETCH(QString, title);
    QFETCH(QString, label);
    QFETCH(bool, labelLeadsToTextBox);
    QFETCH(QString, caption);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new DateBox;
    if (!title.isEmpty())
        box->setCalendarTitle(title);
    if (!label.isEmpty()) {
        auto *boxLabel = new QLabel(label);
        // The cast gives both branches of the conditional the type QWidget *, which setBuddy
        // takes.
        boxLabel->setBuddy(labelLeadsToTextBox ? static_cast<QWidget *>(box->lineEdit()) : box);
        layout->addWidget(boxLabel);
    }
    layout->addWidget(box);
    // The window is shown so the drop-down calendar and its caption label can become visible.
    window.show();

    // F4 in the line edit drops the calendar down.
    QTest::keyClick(box->lineEdit(), Qt::Key_F4);
    QVERIFY(box->calendar()->isVisible());
    QCOMPARE(shownCalendarCaption(*box), caption);
    QCOMPARE(box->calendar()->accessibleName(), caption);
}

void WidgetsTest::timeEditTakesTimesOnly()
{
    TimeEdit edit;
    QVERIFY(edit.value().isNull());
    // The value follows the typing before the box is left, and leaving shows the time in
    // DateTimeText's format.
    QTest::keyClicks(edit.lineEdit(), QStringLiteral("9:05"));
    QCOMPARE(edit.value(), Variant::dateTime(DateTimeValue::encodeTime(9, 5)));
    leave(edit.lineEdit());
    QCOMPARE(edit.value(), Variant::dateTime(DateTimeValue::encodeTime(9, 5)));
    QCOMPARE(edit.text(), DateTimeText::formatTime(DateTimeValue::encodeTime(9, 5)));

    edit.lineEdit()->selectAll();
    // A date typed into a time box is not taken, so the value stays at 9:05.
    QTest::keyClicks(edit.lineEdit(), QStringLiteral("05/03/2004"));
    QCOMPARE(edit.value(), Variant::dateTime(DateTimeValue::encodeTime(9, 5)));
}

void WidgetsTest::durationEdit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Variant>("value");  // empty: the text is kept and named as an error
    QTest::addColumn<QString>("shown");  // once the box is left
    // Turns hours, minutes and seconds into a fraction of a day by way of milliseconds. For
    // example 25:00 is 90,000,000 ms, and dividing by MSecsPerDay gives about 1.0417, so durations
    // over a day keep the whole days.
    const auto hours = [](qint64 h, qint64 m = 0, qint64 s = 0) {
        return Variant::dateTime(double((h * 3600 + m * 60 + s) * 1000) / DateTimeValue::MSecsPerDay);
    };
    QTest::newRow("past a day, the day kept") << "25:00" << hours(25) << "25:00";
    QTest::newRow("nothing at all") << "0:00" << hours(0) << "0:00";
    QTest::newRow("hours and minutes") << "1:30" << hours(1, 30) << "1:30";
    // A bare number is read as hours, so "36" stores 36 hours and shows "36:00".
    QTest::newRow("hours alone") << "36" << hours(36) << "36:00";
    QTest::newRow("seconds") << "1:05:09" << hours(1, 5, 9) << "1:05:09";
    QTest::newRow("emptied") << "" << Variant::null() << "";
    QTest::newRow("no duration") << "abc" << Variant() << "abc";
    // Minutes must stay below 60, negative durations are rejected, and 1000000 hours is past the
    // longest accepted.
    QTest::newRow("sixty minutes") << "1:60" << Variant() << "1:60";
    QTest::newRow("negative") << "-1:00" << Variant() << "-1:00";
    QTest::newRow("over the longest") << "1000000:00" << Variant() << "1000000:00";
}

void WidgetsTest::durationEdit()
{
    QFETCH(QString, typed);
    QFETCH(Variant, value);
    DurationEdit edit;
    // The box starts at 2:00, so a rejected entry can be seen not to have changed the stored
    // value.
    edit.setValue(Variant::dateTime(DateTimeValue::encodeTime(2, 0)));
    QCOMPARE(edit.text(), QStringLiteral("2:00"));
    edit.lineEdit()->clear();
    QTest::keyClicks(edit.lineEdit(), typed);
    if (typed.isEmpty())
        emit edit.lineEdit()->textEdited(QString());
    leave(edit.lineEdit());
    QTEST(edit.text(), "shown");
    // An empty Variant in the table marks rows where the typed text stays shown and inputError
    // names it.
    if (value.isEmpty()) {
        QCOMPARE(edit.inputError(),
                 QStringLiteral("\"%1\" is not a duration in hours and minutes such as 25:30.").arg(typed));
    } else {
        QCOMPARE(edit.value(), value);
        QVERIFY(edit.inputError().isEmpty());
    }
}

void WidgetsTest::errorMarkSitsBesideItsControl()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    edit->setGeometry(10, 10, 100, 24);
    window.show();
    ErrorIndicator marks;

    marks.setError(edit, QStringLiteral("Client must be specified."));
    QLabel *mark = marks.markOf(edit);
    QVERIFY(mark && mark->isVisible());
    // The mark is a child of the control's window, not of the control, and sits to the right of
    // the control.
    QCOMPARE(mark->parentWidget(), &window);
    QVERIFY(mark->x() > edit->geometry().right());
    QCOMPARE(mark->toolTip(), QStringLiteral("Client must be specified."));
    QCOMPARE(marks.errorOf(edit), QStringLiteral("Client must be specified."));

    edit->move(10, 50);
    // After the control moves down to y = 50, the mark must overlap the band from 50 to 74, so it
    // follows its control.
    QVERIFY(mark->geometry().intersects(QRect(0, 50, window.width(), 24)));
    edit->hide();
    QVERIFY(!mark->isVisible());
    edit->show();

    // An empty message removes the mark altogether.
    marks.setError(edit, QString());
    QVERIFY(!marks.markOf(edit));
    QVERIFY(marks.errorOf(edit).isEmpty());

    marks.setError(edit, QStringLiteral("again"));
    // Deleting a marked control must also drop it from the marked list.
    delete edit;
    QVERIFY(marks.markedControls().isEmpty());
}

void WidgetsTest::requiredFieldValidator()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *combo = new QComboBox(&window);
    auto *memo = new QPlainTextEdit(&window);
    // Without a property name the validator reads "text". The combo box and memo name currentText
    // and plainText, since those properties hold what the user entered.
    RequiredFieldValidator forEdit(edit, QStringLiteral("needed"));
    RequiredFieldValidator forCombo(combo, QStringLiteral("needed"), "currentText");
    RequiredFieldValidator forMemo(memo, QStringLiteral("needed"), "plainText");
    QVERIFY(!forEdit.validate() && !forCombo.validate() && !forMemo.validate());
    // A single space already counts as filled in.
    edit->setText(QStringLiteral(" "));
    combo->addItem(QStringLiteral("PENDING"));
    memo->setPlainText(QStringLiteral("x"));
    QVERIFY(forEdit.validate() && forCombo.validate() && forMemo.validate());
    // Naming a property the widget does not have throws Error when the validator is made.
    QVERIFY_THROWS_EXCEPTION(Error, RequiredFieldValidator(memo, QStringLiteral("needed"), "text"));
}

void WidgetsTest::validatorsFindTheFirstOfAControl()
{
    QLineEdit name, other;
    Validators validators;
    Validator &first = validators.add(std::make_unique<RequiredFieldValidator>(&name, QStringLiteral("first")));
    validators.add(std::make_unique<CustomValidator>(&name, QStringLiteral("second"), [] { return false; }));
    // firstFor gives the earliest validator added for a control and nullptr for a control with
    // none, and items keeps the order they were added in.
    QCOMPARE(validators.firstFor(&name), &first);
    QCOMPARE(validators.firstFor(&other), nullptr);
    QCOMPARE(validators.items().size(), size_t(2));
    QVERIFY(!validators.items().back()->validate());
}

void WidgetsTest::bindingsShowTheRecord()
{
    MemoryData data;
    QLineEdit name;
    FieldBindings bindings(data);
    // The binding is made before the field exists and with different case, so fields are looked up
    // later and without regard to case.
    bindings.bind(&name, QStringLiteral("cl_name"));  // fields come later, names without case
    data.addField(QStringLiteral("CL_Name"), FieldType::String, 5);
    data.open();
    // A paste: the box holds no more characters than the field, an emoji counting as one.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x9A\x80");
    // The field holds 5 characters. "Acme" and the emoji make 5, so the paste is cut before "Co".
    name.insert(QStringLiteral("Acme") + emoji + QStringLiteral("Co"));
    QCOMPARE(name.text(), QStringLiteral("Acme") + emoji);
    data.append();
    // Values set on the record show in the box. A fresh append shows empty, and cancelling it
    // shows the posted record again.
    data.setValue(QStringLiteral("CL_Name"), QStringLiteral("Acme"));
    QCOMPARE(name.text(), QStringLiteral("Acme"));
    data.post();
    data.append();
    QCOMPARE(name.text(), QString());
    data.cancel();
    QCOMPARE(name.text(), QStringLiteral("Acme"));
}

void WidgetsTest::bindingsStoreWhatTheUserTypes()
{
    MemoryData data;
    data.addField(QStringLiteral("CL_Name"), FieldType::String, 50);
    data.open();
    data.append();
    // After posting, the record is only being browsed. The first keystroke must put it into edit
    // state.
    data.post();  // browsing: typing puts the record into edit state
    QLineEdit name;
    FieldBindings bindings(data);
    bindings.bind(&name, QStringLiteral("CL_Name"));
    QSignalSpy changed(&data, &MemoryData::valueChanged);
    QTest::keyClicks(&name, QStringLiteral("Ab"));
    QCOMPARE(data.state(), MemoryData::State::Edit);
    QCOMPARE(data.fieldValue(QStringLiteral("CL_Name")), Variant(QStringLiteral("Ab")));
    // One valueChanged arrives per keystroke, and the cursor stays at the end, so refreshing the
    // box from the field does not move it.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(name.cursorPosition(), 2);
    name.selectAll();
    QTest::keyClick(&name, Qt::Key_Delete);
    QVERIFY2(data.fieldValue(QStringLiteral("CL_Name")).isNull(), "an emptied box stores null");
}

void WidgetsTest::bindingsMemoAndDateBox()
{
    MemoryData data;
    data.addField(QStringLiteral("CL_Notes"), FieldType::Memo);
    data.addField(QStringLiteral("PR_StartDate"), FieldType::Date);
    QPlainTextEdit memo;
    DateBox start;
    FieldBindings bindings(data);
    bindings.bind(&memo, QStringLiteral("CL_Notes"));
    bindings.bind(&start, QStringLiteral("PR_StartDate"));
    QSignalSpy memoChanged(&memo, &QPlainTextEdit::textChanged);
    data.open();
    data.append();
    // CR LF in the stored memo is shown as LF. Putting it into the box emits no textChanged, and
    // typed text is stored with LF.
    data.setValue(QStringLiteral("CL_Notes"), QStringLiteral("one\r\ntwo"));
    data.setValue(QStringLiteral("PR_StartDate"), Variant::dateTime(date(2004, 3, 5)));
    QCOMPARE(memo.toPlainText(), QStringLiteral("one\ntwo"));
    QVERIFY2(memoChanged.isEmpty(), "showing the field is no edit");
    QCOMPARE(start.text(), QStringLiteral("5/3/2004"));

    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, QStringLiteral("!"));
    QCOMPARE(data.fieldValue(QStringLiteral("CL_Notes")), Variant(QStringLiteral("one\ntwo!")));
    start.lineEdit()->clear();
    // Emptying the date box stores null, not a zero date.
    emit start.lineEdit()->textEdited(QString());
    QVERIFY(data.fieldValue(QStringLiteral("PR_StartDate")).isNull());
}

void WidgetsTest::bindingsComboBoxAndLabel()
{
    MemoryData data;
    data.addField(QStringLiteral("PR_Status"), FieldType::String, 20);
    data.addField(QStringLiteral("PR_PR_Name"), FieldType::String, 50);
    QComboBox status;
    status.addItems({QStringLiteral("CANCELLED"), QStringLiteral("IN PROGRESS")});
    QLabel parent;
    FieldBindings bindings(data);
    bindings.bind(&status, QStringLiteral("PR_Status"));
    bindings.bind(&parent, QStringLiteral("PR_PR_Name"));
    data.open();
    data.append();
    // An empty field selects no entry. A value is matched to the list without regard to case, so
    // "in progress" selects index 1.
    QCOMPARE(status.currentIndex(), -1);
    data.setValue(QStringLiteral("PR_Status"), QStringLiteral("in progress"));
    data.setValue(QStringLiteral("PR_PR_Name"), QStringLiteral("Site"));
    QCOMPARE(status.currentIndex(), 1);
    QCOMPARE(parent.text(), QStringLiteral("Site"));
    data.setValue(QStringLiteral("PR_Status"), QStringLiteral("ON HOLD"));
    QCOMPARE(status.currentIndex(), -1);
    // A value with no matching entry clears the selection and shows the value as placeholder text.
    QCOMPARE(status.placeholderText(), QStringLiteral("ON HOLD"));

    // activated is the user's choice. It stores the entry's text and clears the placeholder.
    emit status.activated(0);  // the user's choice
    QCOMPARE(data.fieldValue(QStringLiteral("PR_Status")), Variant(QStringLiteral("CANCELLED")));
    QCOMPARE(status.currentIndex(), 0);
    QCOMPARE(status.placeholderText(), QString());
}

void WidgetsTest::bindingsNumbersAndCheckBox()
{
    MemoryData data;
    data.addField(QStringLiteral("Rate"), FieldType::Currency);
    data.addField(QStringLiteral("Reading"), FieldType::Integer);
    data.addField(QStringLiteral("Billable"), FieldType::Boolean);
    MoneyEdit rate;
    NumberEdit reading;
    QCheckBox billable;
    FieldBindings bindings(data);
    bindings.bind(&rate, QStringLiteral("Rate"));
    bindings.bind(&reading, QStringLiteral("Reading"));
    bindings.bind(&billable, QStringLiteral("Billable"));
    data.open();
    data.append();
    // Empty fields show 0 in the money and number edits.
    QCOMPARE(rate.text(), QStringLiteral("0.00"));  // an empty field shows 0
    QCOMPARE(reading.text(), QStringLiteral("0"));
    QVERIFY(!billable.isChecked());
    data.setValue(QStringLiteral("Rate"), money("45.5"));
    data.setValue(QStringLiteral("Reading"), 12000);
    data.setValue(QStringLiteral("Billable"), true);
    QCOMPARE(rate.text(), QStringLiteral("45.50"));
    QCOMPARE(reading.text(), QStringLiteral("12000"));
    QVERIFY(billable.isChecked());

    rate.selectAll();
    QTest::keyClicks(&rate, QStringLiteral("60.1"));
    // The text stays "60.1" while typing, although a value set in code would show "60.10".
    QCOMPARE(rate.text(), QStringLiteral("60.1"));  // the user's typing is not reshown under them
    QCOMPARE(data.fieldValue(QStringLiteral("Rate")), Variant(money("60.1")));
    reading.selectAll();
    QTest::keyClicks(&reading, QStringLiteral("3000000000"));
    // Typed digit by digit, 300000000 still fits 32 bits, but the last 0 makes 3,000,000,000,
    // which is past 2147483647. So the field keeps 300000000 while the box shows all that was
    // typed.
    QCOMPARE(data.fieldValue(QStringLiteral("Reading")), Variant(qint64(300000000)));  // the last that fitted
    QCOMPARE(reading.text(), QStringLiteral("3000000000"));
    billable.click();
    // The click toggles the box from checked to unchecked, and false is stored.
    QCOMPARE(data.fieldValue(QStringLiteral("Billable")), Variant(false));
}

void WidgetsTest::bindingsEditableComboBox()
{
    MemoryData data;
    data.addField(QStringLiteral("TripType"), FieldType::String, 5);
    QComboBox type;
    type.setEditable(true);
    type.addItems({QStringLiteral("Car"), QStringLiteral("Lorry long"), QStringLiteral("Van")});
    FieldBindings bindings(data);
    bindings.bind(&type, QStringLiteral("TripType"));
    data.open();
    data.append();
    data.setValue(QStringLiteral("TripType"), QStringLiteral("Van"));
    QCOMPARE(type.currentIndex(), 2);
    // An editable box matches only an exact entry. "car" selects none but is kept as the box's
    // text.
    data.setValue(QStringLiteral("TripType"), QStringLiteral("car"));  // no entry is exactly that
    QCOMPARE(type.currentIndex(), -1);
    QCOMPARE(type.currentText(), QStringLiteral("car"));

    type.lineEdit()->selectAll();
    QTest::keyClicks(type.lineEdit(), QStringLiteral("Bus"));
    QCOMPARE(data.fieldValue(QStringLiteral("TripType")), Variant(QStringLiteral("Bus")));  // stored as typed
    // "Buses!" is six characters against a field of 5. The field keeps "Buses", while fits reports
    // that the box's text does not fit.
    QTest::keyClicks(type.lineEdit(), QStringLiteral("es!"));
    QCOMPARE(data.fieldValue(QStringLiteral("TripType")), Variant(QStringLiteral("Buses")));
    QVERIFY(!bindings.fits(QStringLiteral("TripType"), type.currentText()));

    type.setCurrentIndex(1);
    // "Lorry long" is ten characters, so choosing it leaves the field's value unchanged instead of
    // storing it cut to five.
    emit type.activated(1);  // an entry too long for the field is not stored cut
    QCOMPARE(data.fieldValue(QStringLiteral("TripType")), Variant(QStringLiteral("Buses")));
    type.setCurrentIndex(0);
    emit type.activated(0);
    QCOMPARE(data.fieldValue(QStringLiteral("TripType")), Variant(QStringLiteral("Car")));
}

void WidgetsTest::bindingsLabelShowsTheFieldsType()
{
    MemoryData data;
    data.addField(QStringLiteral("Amount"), FieldType::Currency);
    data.addField(QStringLiteral("Ended"), FieldType::DateTime);
    data.addField(QStringLiteral("Name"), FieldType::String, 20);
    QLabel amount, ended, name;
    FieldBindings bindings(data);
    bindings.bind(&amount, QStringLiteral("Amount"));
    bindings.bind(&ended, QStringLiteral("Ended"));
    bindings.bind(&name, QStringLiteral("Name"));
    data.open();
    data.append();
    // Unlike MoneyEdit, a label shows an empty currency field as empty text.
    QCOMPARE(amount.text(), QString());
    const TDateTime end = date(2026, 3, 3) + DateTimeValue::encodeTime(0, 45);
    data.setValue(QStringLiteral("Amount"), money("1234.5"));
    data.setValue(QStringLiteral("Ended"), Variant::dateTime(end));
    data.setValue(QStringLiteral("Name"), QStringLiteral("Site"));
    // Labels format by field type: currency with the default locale's currency pattern and two
    // decimals, and date-times with DateTimeText.
    QCOMPARE(amount.text(), QLocale().toCurrencyString(1234.5, QString(), 2));
    QCOMPARE(ended.text(), DateTimeText::formatDateTime(end));
    QCOMPARE(name.text(), QStringLiteral("Site"));
}

void WidgetsTest::editButtonIsTypedIntoByNobody()
{
    EditButton box;
    QSignalSpy pressed(&box, &EditButton::buttonClicked);
    // Typing into the box is ignored. Only the button, which emits buttonClicked, changes
    // anything.
    QTest::keyClicks(box.lineEdit(), QStringLiteral("typed"));
    QCOMPARE(box.text(), QString());
    box.button()->click();
    QCOMPARE(pressed.size(), 1);
    // The text property stays empty, which is what a RequiredFieldValidator with its default
    // property reads.
    QCOMPARE(box.property("text"), QVariant(QString()));  // what a required-field check reads
    box.setReadOnly(true);
    QVERIFY(box.isReadOnly());
    QVERIFY(!box.button()->isEnabled());
    // Read-only disables the button, and focus given to the box goes to its line edit.
    QCOMPARE(box.focusProxy(), box.lineEdit());
}

void WidgetsTest::hintsReachTheStatusBar()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    auto *bar = new QStatusBar(&window);
    layout->addWidget(edit);
    layout->addWidget(bar);
    // setHint puts the hint in both the tool tip and the status tip. showHintsIn makes status-tip
    // events reach the bar.
    setHint(edit, QStringLiteral("Name of client."));
    showHintsIn(bar);
    QCOMPARE(edit->toolTip(), QStringLiteral("Name of client."));
    // Sends the status-tip event that hovering would send, carrying the edit's status tip, so no
    // mouse movement is needed.
    QStatusTipEvent tip(edit->statusTip());
    QApplication::sendEvent(edit, &tip);
    QCOMPARE(bar->currentMessage(), QStringLiteral("Name of client."));
}

QTEST_MAIN(WidgetsTest)
#include "tst_widgets.moc"
