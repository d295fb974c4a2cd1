#pragma once

#include "core/variant.h"
#include "engine/tabledef.h"

#include <QLocale>
#include <QString>

// How a report prints a field's value: text as it is, money with two decimals, dates and
// times in the locale's short date and long time, nothing for a blank value.
namespace PrintText {

QString ofValue(const Variant &value, FieldType type, const QLocale &locale = QLocale());

}  // namespace PrintText
