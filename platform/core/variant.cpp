#include "variant.h"

#include "error.h"

#include <QDebug>
#include <cmath>

// The names shown in conversion messages: Text reads as "String", Float as "Double", DateTime as
// "Date".
QString Variant::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Empty: return QStringLiteral("Empty");
    case Kind::Null: return QStringLiteral("Null");
    case Kind::Text: return QStringLiteral("String");
    case Kind::Integer: return QStringLiteral("Integer");
    case Kind::Currency: return QStringLiteral("Currency");
    case Kind::DateTime: return QStringLiteral("Date");
    case Kind::Boolean: return QStringLiteral("Boolean");
    case Kind::Float: return QStringLiteral("Double");
    }
    // Reached only by a kind value outside the enum.
    return QString();
}

void Variant::cannotConvert(Kind to) const
{
    throw ConversionError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                              .arg(kindName(kind()), kindName(to)));
}

QString Variant::toText() const
{
    switch (kind()) {
    case Kind::Empty:
    case Kind::Null: return QString();
    case Kind::Text: return std::get<QString>(m_value);
    case Kind::Integer: return QString::number(std::get<qint64>(m_value));
    case Kind::Currency: return std::get<Currency>(m_value).toPlainText();
    // Seventeen significant digits let the text read back as the same date-time; floats keep
    // fifteen.
    case Kind::DateTime: return QString::number(std::get<DateTimeBox>(m_value).value, 'g', 17);
    case Kind::Boolean: return std::get<bool>(m_value) ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Float: return QString::number(std::get<FloatBox>(m_value).value, 'g', 15);
    }
    return QString();
}

qint64 Variant::toInteger() const
{
    switch (kind()) {
    case Kind::Empty:
    case Kind::Null: return 0;
    case Kind::Text: {
        bool ok = false;
        // toLongLong fails on "12.5" and on digits beyond 64 bits, and both throw.
        const qint64 v = std::get<QString>(m_value).trimmed().toLongLong(&ok);
        if (!ok)
            cannotConvert(Kind::Integer);
        return v;
    }
    case Kind::Integer: return std::get<qint64>(m_value);
    case Kind::Currency: {
        // Rounded to the nearest whole number, halves to even.
        const Currency c = std::get<Currency>(m_value);
        // Example: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
        return Currency::roundScaled((long double)c.scaled() / Currency::Scale);
    }
    case Kind::DateTime:
    case Kind::Float: {
        const double v = toDouble();
        if (!std::isfinite(v))
            cannotConvert(Kind::Integer);
        // roundScaled also throws for values beyond the 64-bit range.
        return Currency::roundScaled(v);
    }
    // True counts as -1, false as 0.
    case Kind::Boolean: return std::get<bool>(m_value) ? -1 : 0;
    }
    return 0;
}

Currency Variant::toCurrency() const
{
    switch (kind()) {
    case Kind::Empty:
    case Kind::Null: return Currency();
    case Kind::Text: {
        Currency c;
        if (!Currency::parsePlain(std::get<QString>(m_value), &c))
            cannotConvert(Kind::Currency);
        return c;
    }
    // Scaling by 10000 leaves room for about 9.22e14 only; a larger integer makes fromValue throw.
    case Kind::Integer: return Currency::fromValue((long double)std::get<qint64>(m_value));
    case Kind::Currency: return std::get<Currency>(m_value);
    case Kind::DateTime:
    case Kind::Float: return Currency::fromValue(toDouble());
    // cannotConvert always throws, so this case never falls out of the switch.
    case Kind::Boolean: cannotConvert(Kind::Currency);
    }
    return Currency();
}

TDateTime Variant::toDateTime() const
{
    switch (kind()) {
    case Kind::Empty:
    case Kind::Null: return 0;
    case Kind::Text: {
        bool ok = false;
        const double v = std::get<QString>(m_value).trimmed().toDouble(&ok);
        if (!ok)
            cannotConvert(Kind::DateTime);
        return v;
    }
    case Kind::Integer: return double(std::get<qint64>(m_value));
    // A currency 12.5 reads as day 12.5, noon on 11 January 1900.
    case Kind::Currency: return std::get<Currency>(m_value).toDouble();
    case Kind::DateTime: return std::get<DateTimeBox>(m_value).value;
    case Kind::Float: return std::get<FloatBox>(m_value).value;
    case Kind::Boolean: cannotConvert(Kind::DateTime);
    }
    return 0;
}

double Variant::toDouble() const
{
    // Boolean is refused naming "Double"; every other kind reads as toDateTime reads it.
    if (kind() == Kind::Boolean)
        cannotConvert(Kind::Float);
    return toDateTime();
}

bool Variant::toBool() const
{
    switch (kind()) {
    case Kind::Empty:
    case Kind::Null: return false;
    case Kind::Text: {
        const QString t = std::get<QString>(m_value).trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        // Other text must be a whole number: "2" is true, "0" false, "yes" throws.
        const qint64 v = t.toLongLong(&ok);
        if (!ok)
            cannotConvert(Kind::Boolean);
        return v != 0;
    }
    case Kind::Integer: return std::get<qint64>(m_value) != 0;
    case Kind::Currency: return std::get<Currency>(m_value).scaled() != 0;
    case Kind::DateTime: return std::get<DateTimeBox>(m_value).value != 0;
    case Kind::Boolean: return std::get<bool>(m_value);
    case Kind::Float: return std::get<FloatBox>(m_value).value != 0;
    }
    return false;
}

QDebug operator<<(QDebug debug, const Variant &value)
{
    // Restores the stream's spacing after nospace when the function returns.
    QDebugStateSaver saver(debug);
    debug.nospace() << "Variant(" << Variant::kindName(value.kind()) << ", " << value.toText() << ')';
    return debug;
}
