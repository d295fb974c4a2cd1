#include "durationtext.h"

#include <cmath>

namespace DurationText {

QString format(TDateTime days)
{
    // Whole milliseconds first, so a value a hair below a whole minute is that minute.
    const double msecs = std::round(days * double(DateTimeValue::MSecsPerDay));
    if (!std::isfinite(msecs))
        return QString();
    const double minutes = std::floor(std::fabs(msecs) / 60000);
    const double hours = std::floor(minutes / 60);
    const int minute = int(minutes - hours * 60);
    return QStringLiteral("%1%2:%3")
        .arg(msecs < 0 && minutes > 0 ? QStringLiteral("-") : QString())
        .arg(hours, 0, 'f', 0)
        .arg(minute, 2, 10, QLatin1Char('0'));
}

QString ofValue(const Variant &value)
{
    return value.isBlank() ? QString() : format(value.toDateTime());
}

}  // namespace DurationText
