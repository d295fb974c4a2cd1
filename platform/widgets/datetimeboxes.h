#pragma once

#include "core/variant.h"

#include <QWidget>

#include <optional>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

// A box for a date or a time of day that may be left empty. It shows the value in the
// locale's form and takes what the user types in any form DateTimeText reads; text that
// is no such value is put back to the last value when the user leaves the box.
class DateTimeBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text)

public:
    // Null when the box is empty.
    Variant value() const { return m_value; }
    // Shows value (a blank value empties the box); this is no change by the user.
    void setValue(const Variant &value);
    QString text() const;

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
    // A value the user chose otherwise than by typing.
    void choose(TDateTime value);

private:
    void takeTypedText(const QString &text);
    void showValue();

    QLineEdit *m_edit;
    Variant m_value = Variant::null();
};

// A date box with a button that drops a calendar down to pick the date from.
class DateBox : public DateTimeBox {
    Q_OBJECT

public:
    explicit DateBox(QWidget *parent = nullptr);

    void setReadOnly(bool readOnly) override;
    QToolButton *calendarButton() const { return m_button; }
    // The drop-down calendar while it is (or was last) shown; nullptr before.
    QCalendarWidget *calendar() const { return m_calendar; }
    // Drops the calendar down, on the box's date or else today's.
    void showCalendar();

protected:
    std::optional<TDateTime> parse(const QString &text) const override;
    QString format(TDateTime value) const override;

private:
    QToolButton *m_button;
    QCalendarWidget *m_calendar = nullptr;
};

// A box for a time of day, in the locale's long time.
class TimeEdit : public DateTimeBox {
    Q_OBJECT

public:
    explicit TimeEdit(QWidget *parent = nullptr);

protected:
    std::optional<TDateTime> parse(const QString &text) const override;
    QString format(TDateTime value) const override;
};
