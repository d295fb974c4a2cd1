#pragma once

#include "core/variant.h"

#include <QWidget>

#include <optional>

class QCalendarWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

// A box for a date, a time of day or a duration that may be left empty. It shows the value
// in its own form and takes what the user types in any form it reads. Text that is no such
// value stays in the box as typed, the value stays what it was, and inputError() names the
// text until it is put right: nothing the user typed is replaced behind their back.
class DateTimeBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text)

public:
    // Null when the box is empty.
    Variant value() const { return m_value; }
    // Shows value (a blank value empties the box); this is no change by the user.
    void setValue(const Variant &value);
    QString text() const;
    // Why the text in the box cannot be taken; empty when it can.
    QString inputError() const;

    bool isReadOnly() const;
    virtual void setReadOnly(bool readOnly);
    QLineEdit *lineEdit() const { return m_edit; }

signals:
    // The user changed the value: typed a new one, emptied the box, or picked one.
    void edited();

protected:
    explicit DateTimeBox(QWidget *parent);
    virtual std::optional<TDateTime> parse(const QString &text) const = 0;
    virtual QString format(TDateTime value) const = 0;
    // What the box takes, with an example: "a date such as 31/12/2026".
    virtual QString expected() const = 0;
    // A value the user chose otherwise than by typing.
    void choose(TDateTime value);

private:
    void takeTypedText(const QString &text);
    // Shows the value in the box's own form once the user leaves it, unless the text is no value.
    void tidyText();
    void showValue();

    QLineEdit *m_edit;
    Variant m_value = Variant::null();
};

// A date box with a button that drops a calendar down to pick the date from (Alt+Down or
// F4 drops it down from the keyboard).
class DateBox : public DateTimeBox {
    Q_OBJECT

public:
    explicit DateBox(QWidget *parent = nullptr);

    void setReadOnly(bool readOnly) override;
    // A box whose date comes from the calendar alone: it takes no typing.
    void setPickOnly(bool pickOnly);
    // Names the drop-down calendar ("Select Start Date"), in a caption above it. A box left
    // without a title names it after its label: "Start Date:" gives "Select Start Date".
    void setCalendarTitle(const QString &title);
    QString calendarTitle() const;
    QToolButton *calendarButton() const { return m_button; }
    // The drop-down calendar while it is (or was last) shown; nullptr before.
    QCalendarWidget *calendar() const { return m_calendar; }
    // Drops the calendar down, on the box's date or else today's.
    void showCalendar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    std::optional<TDateTime> parse(const QString &text) const override;
    QString format(TDateTime value) const override;
    QString expected() const override;

private:
    void buildCalendar();
    // The text of the label that leads to the box, without its access key and colon.
    QString labelText() const;

    QToolButton *m_button;
    QFrame *m_popup = nullptr;
    QLabel *m_caption = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    QString m_calendarTitle;
    bool m_pickOnly = false;
};

// A box for a time of day, in the locale's long time.
class TimeEdit : public DateTimeBox {
    Q_OBJECT

public:
    explicit TimeEdit(QWidget *parent = nullptr);

protected:
    std::optional<TDateTime> parse(const QString &text) const override;
    QString format(TDateTime value) const override;
    QString expected() const override;
};

// A box for a length of time in hours and minutes ("25:30"), seconds where it has them. The
// hours run past 23: a duration of a day or more keeps its days.
class DurationEdit : public DateTimeBox {
    Q_OBJECT

public:
    // The longest duration the box takes, in hours.
    static constexpr qint64 MaxHours = 999999;

    explicit DurationEdit(QWidget *parent = nullptr);

protected:
    std::optional<TDateTime> parse(const QString &text) const override;
    QString format(TDateTime value) const override;
    QString expected() const override;
};
