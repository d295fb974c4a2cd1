#pragma once

#include "preparedreport.h"

class QPrinter;

class QPagedPaintDevice;

// Paints prepared pages on a printer or a PDF writer, one device page per report page.
namespace ReportPainter {

// A text item marked on screen (a found text): page and item indexes of PreparedReport.
struct Mark {
    qsizetype page = -1;
    qsizetype item = -1;
};

// Gives the device the report's paper (margins are part of the pages) and paints every
// page, the marked item on a highlight. Returns false when the device cannot be painted on
// (a file that cannot be written, a printer that does not start).
bool paint(const PreparedReport &report, QPagedPaintDevice &device, const Mark &mark = Mark());
// Writes the pages as a PDF file whose title is the report's. Throws FileError
// "Cannot create file <path>" when the file cannot be written.
void writePdf(const PreparedReport &report, const QString &path);
// Prints the pages as a document named after the report. Throws Error when the printer
// does not start.
void print(const PreparedReport &report, QPrinter &printer);

}  // namespace ReportPainter
