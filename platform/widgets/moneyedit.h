#pragma once

#include "core/currency.h"

#include <QLineEdit>
#include <QLocale>

// A box for an amount of money that cannot be negative: right-aligned, shown with the
// locale's decimal point, two decimals and, only where the amount has them, up to four (the
// currency's unit). The point and the comma are both taken as the decimal mark when typed.
// It always shows the exact amount, so a value the user does not touch reads back
// unchanged; isModified() tells whether the user has typed since setValue().
class MoneyEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MoneyEdit(QWidget *parent = nullptr);

    // Shows value; this is no change by the user.
    void setValue(Currency value);
    // The amount shown; 0 for an empty box.
    Currency value() const;

    // Limits what can be typed to this many whole digits (at most the currency's 14).
    void setMaximumWholeDigits(int digits);

    // The text the box shows for value.
    static QString textOf(Currency value, const QLocale &locale = QLocale());

private:
    // When the user leaves the box, what was typed is shown in the box's own form ("45.50").
    void tidyText();
};
