#pragma once

#include "reporttemplate.h"

#include <QString>
#include <QStringList>

// Measures text in millimetres as a printer sets it, whatever the screen's resolution.
namespace TextMeasure {

double lineHeight(const ReportFont &font);
// The lines of a text set in the width: its own line breaks (CR LF, CR or LF) kept, long
// lines broken between words (inside a word only when it is longer than the width). An
// empty text is one empty line.
QStringList wrap(const QString &text, const ReportFont &font, double width);
// The text on one line: line breaks become blanks, and a text wider than the width is cut
// and ends in "…".
QString singleLine(const QString &text, const ReportFont &font, double width);

}  // namespace TextMeasure
