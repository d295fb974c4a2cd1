/*
 * Turns values into the text that the text-based formats show, using the settings' locale, date
 * format and time format. createdLine and text share timeAndDate, so both write the time, a blank,
 * then the date.
 */
#include "exporttext.h"

#include "text/durationtext.h"
#include "text/moneytext.h"

ExportText::ExportText(const ExportSettings &settings) : m_settings(settings), m_locale(settings.locale)
{
    // Without group separators, 12345 is written "12345", never with a thousands separator.
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
}

QString ExportText::text(const Variant &value, ExportKind kind) const
{
    // A blank of any kind gives empty text.
    if (value.isBlank())
        return QString();
    switch (kind) {
    case ExportKind::Text:
    case ExportKind::Memo:
        return value.toText();
    case ExportKind::Integer:
        return m_locale.toString(value.toInteger());
    case ExportKind::Number:
        // Shortest form that reads back to the same double: 0.1 gives "0.1", not a padded run of
        // digits.
        return m_locale.toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case ExportKind::Money:
        return MoneyText::number(value.toCurrency(), MoneyText::exactDecimals(value.toCurrency()), m_locale);
    case ExportKind::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ExportKind::Date:
        return m_locale.toString(DateTimeValue::toDate(value.toDateTime()), m_settings.dateFormat);
    case ExportKind::Time:
        return m_locale.toString(DateTimeValue::toTime(value.toDateTime()), m_settings.timeFormat);
    case ExportKind::DateTime: {
        const TDateTime v = value.toDateTime();
        return timeAndDate(DateTimeValue::toTime(v), DateTimeValue::toDate(v));
    }
    case ExportKind::Duration:
        return DurationText::format(value.toDateTime());
    }
    // Reached only for a kind value outside the enum's named values.
    return value.toText();
}

QString ExportText::createdLine() const
{
    return QStringLiteral("Created: ") + timeAndDate(m_settings.created.time(), m_settings.created.date());
}

QString ExportText::timeAndDate(QTime time, QDate date) const
{
    return m_locale.toString(time, m_settings.timeFormat) + QLatin1Char(' ') +
           m_locale.toString(date, m_settings.dateFormat);
}

QString ExportText::withoutLineBreaks(QString text)
{
    // The pair is replaced first, so "a\r\nb" becomes "a b" with one blank, not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar &c : text)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

bool ExportText::alignsRight(ExportKind kind)
{
    // Numbers, money and durations align right; text, notes, booleans, dates and times align left.
    switch (kind) {
    case ExportKind::Integer:
    case ExportKind::Number:
    case ExportKind::Money:
    case ExportKind::Duration:
        return true;
    default:
        return false;
    }
}
