#include "moneytext.h"

namespace MoneyText {

namespace {

constexpr int UnitDecimals = 4;

constexpr quint64 powerOfTen(int exponent)
{
    quint64 power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

// The amount's magnitude in units of 10^-decimals, rounded with halves to even.
quint64 roundedUnits(Currency amount, int decimals)
{
    const qint64 scaled = amount.scaled();
    // In unsigned arithmetic the smallest amount keeps its magnitude.
    const quint64 magnitude = scaled < 0 ? quint64(0) - quint64(scaled) : quint64(scaled);
    const quint64 unit = powerOfTen(UnitDecimals - decimals);
    quint64 units = magnitude / unit;
    const quint64 rest = magnitude % unit;
    if (rest * 2 > unit || (rest * 2 == unit && units % 2 != 0))
        ++units;
    return units;
}

// The fraction's digits, leading zeros kept, in the locale's digits.
QString fractionDigits(quint64 fraction, int decimals, const QLocale &locale)
{
    // Without grouping; a copy of the locale set to omit it would cost one per amount.
    QString digits = locale.toString(fraction);
    if (!locale.groupSeparator().isEmpty())
        digits.remove(locale.groupSeparator());
    for (quint64 bound = powerOfTen(decimals - 1); bound > 1 && fraction < bound; bound /= 10)
        digits.prepend(locale.zeroDigit());
    return digits;
}

// units / 10^decimals without a sign: the whole part grouped as the locale groups, then
// the decimal separator and the fraction.
QString unsignedText(quint64 units, int decimals, const QLocale &locale)
{
    const quint64 perWhole = powerOfTen(decimals);
    QString text = locale.toString(units / perWhole);
    if (decimals > 0)
        text += locale.decimalPoint() + fractionDigits(units % perWhole, decimals, locale);
    return text;
}

}  // namespace

QString number(Currency amount, int decimals, const QLocale &locale)
{
    decimals = qBound(0, decimals, UnitDecimals);
    const quint64 units = roundedUnits(amount, decimals);
    const QString digits = unsignedText(units, decimals, locale);
    return amount.scaled() < 0 && units != 0 ? locale.negativeSign() + digits : digits;
}

int exactDecimals(Currency amount)
{
    if (amount.scaled() % 100 == 0)
        return 2;
    return amount.scaled() % 10 == 0 ? 3 : 4;
}

QString currency(Currency amount, const QLocale &locale)
{
    // The locale's currency pattern, taken from a sample amount of one: some locales have
    // a pattern of their own for negative amounts (the sample's number then shows without
    // its sign), others put the signed number into the one pattern.
    constexpr int Decimals = 2;
    const quint64 units = roundedUnits(amount, Decimals);
    const bool negative = amount.scaled() < 0 && units != 0;
    const QString digits = unsignedText(units, Decimals, locale);
    const double sample = negative ? -1.0 : 1.0;
    QString text = locale.toCurrencyString(sample, QString(), Decimals);
    const QString signedSample = locale.toString(sample, 'f', Decimals);
    if (const qsizetype at = text.indexOf(signedSample); at >= 0)
        return text.replace(at, signedSample.size(), negative ? locale.negativeSign() + digits : digits);
    const QString unsignedSample = locale.toString(1.0, 'f', Decimals);
    return text.replace(text.indexOf(unsignedSample), unsignedSample.size(), digits);
}

}  // namespace MoneyText
