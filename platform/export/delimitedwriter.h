#pragma once

#include "exportwriter.h"

// Comma- or tab-delimited text, one line per row after a line of column titles. A field
// holding the delimiter, a quote or a line break is put in quotes, its quotes doubled.
class DelimitedWriter : public ExportWriter {
public:
    // A file starts with a UTF-8 byte order mark so that spreadsheets read its letters
    // right; the clipboard holds text, which needs none.
    enum Kind { Comma, TabFile, TabClipboard };

    DelimitedWriter(const ExportDocument &document, QIODevice &device, Kind kind);

    void begin() override;
    void writeRow(const QList<Variant> &values) override;
    void end() override {}

private:
    void writeLine(const QStringList &fields);
    QString field(const QString &text) const;

    Kind m_kind;
    QChar m_delimiter;
};
