/*
 * Turns a field's value into the text a report prints. It picks the formatter by the field's
 * declared type first and by the value's own kind second.
 */
#include "printtext.h"

#include "text/datetimetext.h"
#include "text/moneytext.h"

namespace PrintText {

namespace {

// Any type other than Date or Time prints both date and time, including a non-date field that
// holds a date-time value.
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
    // A Currency field or a Currency value prints as money with two decimals, and this test comes
    // before the date test, so money wins.
    if (type == FieldType::Currency || value.kind() == Variant::Kind::Currency)
        return MoneyText::number(value.toCurrency(), 2, locale);
    if (type == FieldType::Date || type == FieldType::Time || type == FieldType::DateTime
        || value.kind() == Variant::Kind::DateTime)
        return dateTime(value.toDateTime(), type, locale);
    if (type == FieldType::Boolean)
        return Variant(value.toBool()).toText();
    // Fifteen significant digits, with the locale's decimal sign.
    if (value.kind() == Variant::Kind::Float)
        return locale.toString(value.toDouble(), 'g', 15);
    return value.toText();
}

}  // namespace PrintText
