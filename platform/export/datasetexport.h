#pragma once

#include "exportformat.h"
#include "exportrows.h"
#include "exportsettings.h"

class QIODevice;
class QWidget;

// Exports a list the way the user picks in the "Exporting Data..." dialog: viewed (a
// temporary file opened in the program that shows its kind), saved to a file, or copied
// to the clipboard. Every row is read once, in order, and written as it comes, with a
// "Processing..." window that can cancel.
//
//     DataSetExport exporter;
//     exporter.setDateFormat(DateTimeText::shortDateFormat());
//     exporter.execute(rows, this);
class DataSetExport {
public:
    // QLocale date format of dates and of the date part of date-times ("d/MM/yyyy").
    void setDateFormat(const QString &format) { m_settings.dateFormat = format; }
    // Heads the documents (HTML, Word, RTF, text) and the Excel page; none when empty.
    void setTitle(const QString &title) { m_settings.title = title; }

    // Shows the dialog and exports rows as chosen. Returns true when the export was made,
    // false when the user cancelled anywhere on the way. A file is written whole or not at
    // all: after a failure or a cancel none is left behind. Throws Error with a message
    // for the user when the export fails (a file that cannot be written, more rows than
    // the format holds, no program to view the file).
    bool execute(ExportRows &rows, QWidget *parent = nullptr);

private:
    bool saveToFile(ExportRows &rows, const ExportFormatInfo &format, QWidget *parent);
    bool view(ExportRows &rows, const ExportFormatInfo &format, QWidget *parent);
    bool copyToClipboard(ExportRows &rows, QWidget *parent);
    bool write(ExportRows &rows, ExportFormat format, QIODevice &device, QWidget *parent);

    ExportSettings m_settings;
};
