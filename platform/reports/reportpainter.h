#pragma once

#include "preparedreport.h"

class QPagedPaintDevice;

// Paints prepared pages on a printer or a PDF writer, one device page per report page.
namespace ReportPainter {

// Gives the device the report's paper (margins are part of the pages) and paints every
// page. Returns false when the device cannot be painted on (a file that cannot be written,
// a printer that does not start).
bool paint(const PreparedReport &report, QPagedPaintDevice &device);

}  // namespace ReportPainter
