#include "printtext.h"

#include "text/datetimetext.h"

#include <cmath>
#include <cstdlib>

namespace PrintText {

namespace {

QString money(Currency value, const QLocale &locale)
{
    const qint64 cents = Currency::roundScaled((long double)value.scaled() / (Currency::Scale / 100));
    return locale.toString(double(cents) / 100, 'f', 2);
}

QString dateTime(TDateTime value, FieldType type, const QLocale &locale)
{
    switch (type) {
    case FieldType::Date: return DateTimeText::formatDate(value, locale);
    case FieldType::Time: return DateTimeText::formatTime(value, locale);
    default: return DateTimeText::formatDateTime(value, locale);
    }
}

}  // namespace

QString ofValue(const Variant &value, FieldType type, const QLocale &locale)
{
    if (value.isBlank())
        return QString();
    if (type == FieldType::Currency || value.kind() == Variant::Kind::Currency)
        return money(value.toCurrency(), locale);
    if (type == FieldType::Date || type == FieldType::Time || type == FieldType::DateTime
        || value.kind() == Variant::Kind::DateTime)
        return dateTime(value.toDateTime(), type, locale);
    if (type == FieldType::Boolean)
        return Variant(value.toBool()).toText();
    if (value.kind() == Variant::Kind::Float)
        return locale.toString(value.toDouble(), 'g', 15);
    return value.toText();
}

QString ofDuration(const Variant &value)
{
    if (value.isBlank())
        return QString();
    const qint64 msecs = std::llround(value.toDateTime() * DateTimeValue::MSecsPerDay);
    const qint64 minutes = (std::abs(msecs) + 30000) / 60000;
    return QStringLiteral("%1%2:%3")
        .arg(msecs < 0 && minutes > 0 ? QStringLiteral("-") : QString())
        .arg(minutes / 60)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace PrintText
