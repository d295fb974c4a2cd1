#pragma once

#include "exportwriter.h"

// A Data Interchange Format table: a row of column titles, then the rows. Numbers and
// money are numeric values, everything else the text the other formats show (spreadsheets
// read the format's logical values as 1 and 0, so booleans are "True" and "False"). The
// format is read as Windows-1252 text; a letter outside that code page becomes '?'. A
// string is one line: a line break in it becomes a blank.
class DifWriter : public ExportWriter {
public:
    using ExportWriter::ExportWriter;

    void begin() override;
    void writeRow(const QList<Variant> &values) override;
    void end() override;

private:
    static QByteArray stringCell(const QString &text);
    QByteArray valueCell(const Variant &value, ExportKind kind) const;
};
