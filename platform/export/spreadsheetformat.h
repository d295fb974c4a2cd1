#pragma once

#include "exportrows.h"
#include "exportsettings.h"

// Number formats of the spreadsheet formats (Excel, SYLK), in the spreadsheets' own
// notation, for the kinds that a spreadsheet holds as formatted numbers.
namespace SpreadsheetFormat {

// The notation of a QLocale date or time format: "d/MM/yyyy" gives "d/mm/yyyy",
// "h:mm AP" gives "h:mm AM/PM"; other letters are kept as quoted text.
QString fromQtFormat(const QString &qtFormat);

// The format of a kind's cells; empty for the spreadsheet's own (text, booleans, plain numbers).
QString forKind(ExportKind kind, const ExportSettings &settings);

// Whether a kind is written as a number (dates and times as days since 30 December 1899).
bool isNumeric(ExportKind kind);

// A numeric kind's value as a number, with a point: "12.5", "46083.5".
QString plainNumber(const Variant &value, ExportKind kind);

}  // namespace SpreadsheetFormat
