#include "datetimeboxes.h"

#include "seams/clock.h"
#include "text/datetimetext.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

DateTimeBox::DateTimeBox(QWidget *parent) : QWidget(parent), m_edit(new QLineEdit(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    setFocusProxy(m_edit);
    setSizePolicy(m_edit->sizePolicy());
    connect(m_edit, &QLineEdit::textEdited, this, &DateTimeBox::takeTypedText);
    connect(m_edit, &QLineEdit::editingFinished, this, &DateTimeBox::showValue);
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

void DateTimeBox::takeTypedText(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        m_value = Variant::null();
        emit edited();
        return;
    }
    if (const std::optional<TDateTime> value = parse(text)) {
        m_value = Variant::dateTime(*value);
        emit edited();
    }
}

DateBox::DateBox(QWidget *parent) : DateTimeBox(parent), m_button(new QToolButton(this))
{
    m_button->setArrowType(Qt::DownArrow);
    m_button->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(m_button);
    connect(m_button, &QToolButton::clicked, this, &DateBox::showCalendar);
}

void DateBox::setReadOnly(bool readOnly)
{
    DateTimeBox::setReadOnly(readOnly);
    m_button->setEnabled(!readOnly);
}

void DateBox::showCalendar()
{
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate date) {
            m_calendar->hide();
            choose(DateTimeValue::fromDate(date));
        });
    }
    const Variant shown = value();
    m_calendar->setSelectedDate(shown.isNull() ? Clock::current().now().date()
                                               : DateTimeValue::toDate(shown.toDateTime()));
    m_calendar->adjustSize();
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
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

TimeEdit::TimeEdit(QWidget *parent) : DateTimeBox(parent) {}

std::optional<TDateTime> TimeEdit::parse(const QString &text) const
{
    bool ok = false;
    const TDateTime value = DateTimeText::parseDateTime(text, &ok, locale());
    if (!ok || DateTimeValue::dayNumber(value) != 0)
        return std::nullopt;
    return value;
}

QString TimeEdit::format(TDateTime value) const
{
    return DateTimeText::formatTime(value, locale());
}
