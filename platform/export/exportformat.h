#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Where an export goes: a file of one of these kinds, or the clipboard.
enum class ExportFormat { Html, Excel, Word, Text, Csv, Tab, Rtf, Dif, Sylk, Clipboard };

struct ExportFormatInfo {
    ExportFormat format;
    QString name;      // as the export dialog lists it
    QString fileType;  // the file dialog's name for the kind; empty for the clipboard
    QStringList suffixes;  // without the point, the one a new file gets first

    bool isFile() const { return !suffixes.isEmpty(); }
    QString suffix() const { return suffixes.value(0); }
    // The file dialog's filter: "Excel Files (*.xlsx)".
    QString filter() const;
};

namespace ExportFormats {
// Every format, in the order the export dialog offers them.
const QList<ExportFormatInfo> &all();
const ExportFormatInfo &info(ExportFormat format);
}  // namespace ExportFormats
