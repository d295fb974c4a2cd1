#pragma once

#include "core/currency.h"

#include <QLocale>
#include <QString>

// The texts of money, made from the exact count of ten-thousandths: no amount passes
// through a floating-point number on its way to the screen, a file or the paper, so the
// largest amount shows its own last digits, not those of the nearest double.
namespace MoneyText {

// The amount with decimals decimals (0 to 4), rounded to them with halves to even, in the
// locale's digits, decimal separator and minus sign, grouped unless the locale's number
// options omit the group separator. An amount that rounds to nothing has no minus sign.
QString number(Currency amount, int decimals, const QLocale &locale = QLocale());

// The fewest decimals that show the amount exactly, but at least two.
int exactDecimals(Currency amount);

// The amount with two decimals in the locale's currency format ("$1,234.50", "-1.234,50 €").
QString currency(Currency amount, const QLocale &locale = QLocale());

}  // namespace MoneyText
