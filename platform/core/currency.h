#pragma once

#include <QString>
#include <QtGlobal>

// Fixed-point money: a 64-bit count of ten-thousandths (12.5 is held as 125000).
class Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromScaled(qint64 scaled) { return Currency(scaled); }
    // Rounds to the nearest ten-thousandth, halves to even; throws ConversionError
    // when the value lies outside the currency's range.
    static Currency fromValue(long double value);
    static qint64 roundScaled(long double scaledValue);

    constexpr qint64 scaled() const { return m_scaled; }
    double toDouble() const { return double(m_scaled) / Scale; }
    // Plain text with four decimals and a point ("-12.5000"), for storage and logs.
    QString toPlainText() const;
    // Reads plain text with a point ("12.5", "-0.0001"); false when it is no number.
    static bool parsePlain(const QString &text, Currency *result);

    friend constexpr bool operator==(Currency a, Currency b) { return a.m_scaled == b.m_scaled; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.m_scaled <=> b.m_scaled; }

private:
    constexpr explicit Currency(qint64 scaled) : m_scaled(scaled) {}
    qint64 m_scaled = 0;
};
