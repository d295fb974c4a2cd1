/*
 * Converts money between floating point, exact decimal text and the 64-bit scaled integer.
 * roundScaled is the one rounding step shared by fromValue and Variant's integer conversions: it
 * rejects values outside the 64-bit range and rounds halves to even. parsePlain reads decimal text
 * digit by digit without floating point, and toPlainText writes the matching four-decimal form.
 */
#include "currency.h"

#include "error.h"

#include <QRegularExpression>

#include <cfenv>
#include <cmath>

qint64 Currency::roundScaled(long double scaledValue)
{
    // The largest long double below 2^63 still fits; 2^63 itself does not.
    constexpr long double limit = 9223372036854775808.0L;
    // NaN and infinities fail here too; 1e15 as money scales to 1e19, above 2^63 (about 9.22e18),
    // and fails.
    if (!std::isfinite(scaledValue) || scaledValue >= limit || scaledValue < -limit)
        throw ConversionError(QStringLiteral("Invalid floating point operation"));
    // llrintl follows the current rounding mode, so it is set to nearest (ties to even) and then
    // restored: 2.5 gives 2, 3.5 gives 4.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long long rounded = std::llrintl(scaledValue);
    std::fesetround(previous);
    return rounded;
}

Currency Currency::fromValue(long double value)
{
    // Example: 12.34567 scales to 123456.7, which rounds to 123457.
    return Currency(roundScaled(value * Scale));
}

QString Currency::toPlainText() const
{
    const bool negative = m_scaled < 0;
    // Work in unsigned so the smallest value keeps its magnitude.
    const quint64 magnitude = negative ? quint64(0) - quint64(m_scaled) : quint64(m_scaled);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(magnitude / Scale)
        .arg(magnitude % Scale, 4, 10, QLatin1Char('0'));
}

bool Currency::parsePlain(const QString &text, Currency *result)
{
    const QString trimmed = text.trimmed();
    int pos = 0;
    bool negative = false;
    if (!trimmed.isEmpty() && (trimmed[0] == QLatin1Char('-') || trimmed[0] == QLatin1Char('+'))) {
        negative = trimmed[0] == QLatin1Char('-');
        pos = 1;
    }
    const QString body = trimmed.mid(pos);
    const int point = body.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? body : body.left(point);
    const QString fraction = point < 0 ? QString() : body.mid(point + 1);
    // A lone sign or "." is no number, while "5." and ".5" are read.
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    for (const QString &part : {whole, fraction})
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;

    // Exact decimal reading, no binary floating point: whole digits and the first four
    // decimals make the scaled integer, the decimals after them decide the rounding.
    qint64 scaled = 0;
    // Example: "12.345678" takes "12" and "3456" for scaled 123456; the rest "78" starts above 5,
    // so it becomes 123457.
    const QString digits = whole + fraction.left(4).leftJustified(4, QLatin1Char('0'));
    for (QChar c : digits)
        if (__builtin_mul_overflow(scaled, qint64(10), &scaled)
            || __builtin_add_overflow(scaled, qint64(c.unicode() - '0'), &scaled))
            return false;
    const QString rest = fraction.mid(4);
    if (!rest.isEmpty()) {
        const bool aboveHalf = rest[0] > QLatin1Char('5')
            || (rest[0] == QLatin1Char('5') && rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]"))));
        const bool exactHalf = rest[0] == QLatin1Char('5') && !aboveHalf;
        // An exact half goes to even: "0.00005" stays 0, "0.00015" becomes 2.
        if (aboveHalf || (exactHalf && (scaled % 2) != 0))
            if (__builtin_add_overflow(scaled, qint64(1), &scaled))
                return false;
    }
    *result = Currency(negative ? -scaled : scaled);
    return true;
}
