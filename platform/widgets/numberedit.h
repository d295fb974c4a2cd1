#pragma once

#include <QLineEdit>

#include <optional>

// A box for a whole number from 0 to 2147483647 (an odometer reading), right-aligned.
// Digits and a minus sign can be typed; a number below 0 or above the largest is kept as
// typed, never wrapped or cut, and named by inputError() until it is put right.
class NumberEdit : public QLineEdit {
    Q_OBJECT

public:
    static constexpr qint64 Maximum = 2147483647;

    explicit NumberEdit(QWidget *parent = nullptr);

    // Shows value; this is no change by the user.
    void setValue(qint64 value);
    // The number shown: 0 for an empty box, nothing while the text is no number in range.
    std::optional<qint64> value() const;
    // Why the text cannot be taken; empty when it can.
    QString inputError() const;
};
