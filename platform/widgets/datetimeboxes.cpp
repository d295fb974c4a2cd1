/*
 * Backs three line-edit boxes with one base: DateTimeBox keeps the value in m_value and leaves
 * reading, writing and the example text to each subclass's parse, format and expected. Each user
 * edit is parsed at once and, when it reads, becomes the value and emits edited; text that does
 * not read leaves the value as it was. When editing finishes the text is rewritten in the box's
 * own form, but only if it reads. DateBox adds a calendar popup built on first use, TimeEdit takes
 * a time alone, and DurationEdit reads and writes hours past 24 with a pattern of its own.
 */
#include "datetimeboxes.h"

#include "seams/clock.h"
#include "text/datetimetext.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr qint64 MSecsPerHour = 3600000;
constexpr qint64 MSecsPerMinute = 60000;
constexpr qint64 MSecsPerSecond = 1000;
}  // namespace

DateTimeBox::DateTimeBox(QWidget *parent) : QWidget(parent), m_edit(new QLineEdit(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    // Focusing the box puts the cursor in its line edit.
    setFocusProxy(m_edit);
    setSizePolicy(m_edit->sizePolicy());
    // textEdited fires only for the user's typing, not for the setText in showValue, so setValue
    // emits no edited.
    connect(m_edit, &QLineEdit::textEdited, this, &DateTimeBox::takeTypedText);
    connect(m_edit, &QLineEdit::editingFinished, this, &DateTimeBox::tidyText);
}

void DateTimeBox::setValue(const Variant &value)
{
    m_value = value.isBlank() ? Variant::null() : Variant::dateTime(value.toDateTime());
    showValue();
}

QString DateTimeBox::text() const
{
    return m_edit->text();
}

QString DateTimeBox::inputError() const
{
    const QString typed = text().trimmed();
    // Empty text is no error: it stands for an empty box.
    if (typed.isEmpty() || parse(typed))
        return QString();
    return tr("\"%1\" is not %2.").arg(typed, expected());
}

bool DateTimeBox::isReadOnly() const
{
    return m_edit->isReadOnly();
}

void DateTimeBox::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

void DateTimeBox::choose(TDateTime value)
{
    m_value = Variant::dateTime(value);
    showValue();
    emit edited();
}

void DateTimeBox::showValue()
{
    m_edit->setText(m_value.isNull() ? QString() : format(m_value.toDateTime()));
}

void DateTimeBox::tidyText()
{
    if (inputError().isEmpty())
        showValue();
}

void DateTimeBox::takeTypedText(const QString &text)
{
    // Emptying the box is a change to null, reported at once.
    if (text.trimmed().isEmpty()) {
        m_value = Variant::null();
        emit edited();
        return;
    }
    // Text that does not read is ignored here and the value stays as it was; inputError reports
    // the text instead.
    if (const std::optional<TDateTime> value = parse(text.trimmed())) {
        m_value = Variant::dateTime(*value);
        emit edited();
    }
}

DateBox::DateBox(QWidget *parent) : DateTimeBox(parent), m_button(new QToolButton(this))
{
    m_button->setArrowType(Qt::DownArrow);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setAccessibleName(tr("Calendar"));
    layout()->addWidget(m_button);
    connect(m_button, &QToolButton::clicked, this, &DateBox::showCalendar);
    // The filter on the line edit sees the drop-down keys before the line edit handles them.
    lineEdit()->installEventFilter(this);
}

void DateBox::setReadOnly(bool readOnly)
{
    // A pick-only box keeps its line edit read-only, while the button follows the readOnly
    // argument alone.
    DateTimeBox::setReadOnly(readOnly || m_pickOnly);
    m_button->setEnabled(!readOnly);
}

void DateBox::setPickOnly(bool pickOnly)
{
    m_pickOnly = pickOnly;
    // The button is enabled exactly when the box was last set not read-only, so this reapplies
    // that state with the new pick-only flag.
    setReadOnly(!m_button->isEnabled());
}

void DateBox::setCalendarTitle(const QString &title)
{
    m_calendarTitle = title;
}

QString DateBox::calendarTitle() const
{
    if (!m_calendarTitle.isEmpty())
        return m_calendarTitle;
    const QString label = labelText();
    return label.isEmpty() ? QString() : tr("Select %1").arg(label);
}

QString DateBox::labelText() const
{
    // The first label in the window whose buddy is the box or its line edit wins; "Start &Date:"
    // gives "Start Date".
    for (const QLabel *label : window()->findChildren<QLabel *>())
        if (label->buddy() == this || label->buddy() == lineEdit())
            return label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
    return QString();
}

bool DateBox::eventFilter(QObject *watched, QEvent *event)
{
    // Only while the button is enabled, so a read-only box lets these keys through.
    if (event->type() == QEvent::KeyPress && m_button->isEnabled()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier)) {
            showCalendar();
            return true;
        }
    }
    return DateTimeBox::eventFilter(watched, event);
}

// The calendar drops down in a frame of its own, under a caption that names what it picks.
void DateBox::buildCalendar()
{
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_caption = new QLabel(m_popup);
    m_caption->setObjectName(QStringLiteral("CalendarCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setMargin(3);
    m_caption->setAutoFillBackground(true);
    m_caption->setBackgroundRole(QPalette::Highlight);
    m_caption->setForegroundRole(QPalette::HighlightedText);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_calendar = new QCalendarWidget(m_popup);
    auto *layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_calendar);
    // Both clicked and activated pick, so a click or Enter on a day chooses it; the popup closes
    // before edited is emitted.
    const auto pick = [this](QDate date) {
        m_popup->hide();
        choose(DateTimeValue::fromDate(date));
    };
    connect(m_calendar, &QCalendarWidget::clicked, this, pick);
    connect(m_calendar, &QCalendarWidget::activated, this, pick);
}

void DateBox::showCalendar()
{
    // The popup is built on first showing and kept for later ones.
    if (!m_calendar)
        buildCalendar();
    const QString title = calendarTitle();
    m_caption->setText(title);
    // An empty title hides the caption.
    m_caption->setVisible(!title.isEmpty());
    m_popup->setWindowTitle(title);
    m_calendar->setAccessibleName(title);
    const Variant shown = value();
    // An empty box opens the calendar on today's date from the clock.
    m_calendar->setSelectedDate(shown.isNull() ? Clock::current().now().date()
                                               : DateTimeValue::toDate(shown.toDateTime()));
    m_popup->adjustSize();
    // The popup opens just below the box, at its left edge.
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendar->setFocus();
}

std::optional<TDateTime> DateBox::parse(const QString &text) const
{
    bool ok = false;
    const TDateTime value = DateTimeText::parseDateTime(text, &ok, locale());
    // A time of day alone reads as the day 0; a date box takes dates only.
    if (!ok || DateTimeValue::msecOfDay(value) != 0 || DateTimeValue::dayNumber(value) == 0)
        return std::nullopt;
    return value;
}

QString DateBox::format(TDateTime value) const
{
    return DateTimeText::formatDate(value, locale());
}

QString DateBox::expected() const
{
    // The last day of a year shows which part is the day and which the month.
    const int year = Clock::current().now().date().year();
    return tr("a date such as %1").arg(format(DateTimeValue::encodeDate(year, 12, 31)));
}

TimeEdit::TimeEdit(QWidget *parent) : DateTimeBox(parent) {}

std::optional<TDateTime> TimeEdit::parse(const QString &text) const
{
    bool ok = false;
    const TDateTime value = DateTimeText::parseDateTime(text, &ok, locale());
    // Only a value with day number 0, a time alone, is taken; text with a date is refused.
    if (!ok || DateTimeValue::dayNumber(value) != 0)
        return std::nullopt;
    return value;
}

QString TimeEdit::format(TDateTime value) const
{
    return DateTimeText::formatTime(value, locale());
}

QString TimeEdit::expected() const
{
    return tr("a time of day such as %1").arg(format(DateTimeValue::encodeTime(17, 30)));
}

DurationEdit::DurationEdit(QWidget *parent) : DateTimeBox(parent)
{
    lineEdit()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

std::optional<TDateTime> DurationEdit::parse(const QString &text) const
{
    // Hours of any length, then optional minutes and seconds of at most two digits up to 59: "25",
    // "25:30" and "1:05:09" read, "1:60" does not; with no sign allowed, no negative duration can
    // be typed.
    static const QRegularExpression form(QStringLiteral("^(\\d+)(?::([0-5]?\\d)(?::([0-5]?\\d))?)?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 hours = match.captured(1).toLongLong(&ok);
    // toLongLong fails on hours too long for 64 bits; missing minute or second captures are empty
    // and read as 0.
    if (!ok || hours > MaxHours)
        return std::nullopt;
    const qint64 msecs = hours * MSecsPerHour + match.captured(2).toLongLong() * MSecsPerMinute
                         + match.captured(3).toLongLong() * MSecsPerSecond;
    // "25:30" gives 25 × 3600000 + 30 × 60000 = 91800000 ms, and 91800000 / 86400000 = 1.0625
    // days.
    return double(msecs) / DateTimeValue::MSecsPerDay;
}

QString DurationEdit::format(TDateTime value) const
{
    // Whole milliseconds first; 91890000 ms gives hours 25, minutes 31, seconds 30, so "25:31:30",
    // while 91800000 ms shows "25:30" without seconds.
    qint64 msecs = qRound64(value * DateTimeValue::MSecsPerDay);
    const QString sign = msecs < 0 ? QStringLiteral("-") : QString();
    msecs = qAbs(msecs);
    const qint64 hours = msecs / MSecsPerHour;
    const qint64 minutes = msecs % MSecsPerHour / MSecsPerMinute;
    const qint64 seconds = msecs % MSecsPerMinute / MSecsPerSecond;
    QString text = sign + QStringLiteral("%1:%2").arg(hours).arg(minutes, 2, 10, QLatin1Char('0'));
    if (seconds != 0)
        text += QStringLiteral(":%1").arg(seconds, 2, 10, QLatin1Char('0'));
    return text;
}

QString DurationEdit::expected() const
{
    return tr("a duration in hours and minutes such as 25:30");
}
