#pragma once

#include "exportwriter.h"

// An HTML page with the title, a table with grid lines, bold column headers on brown,
// odd rows white on the table's light cyan, and the "Created:" line. Every text is
// escaped; a value that is a whole web or mail address becomes a link.
class HtmlWriter : public ExportWriter {
public:
    using ExportWriter::ExportWriter;

    void begin() override;
    void writeRow(const QList<Variant> &values) override;
    void end() override;

private:
    QString cell(const QString &text, ExportKind kind) const;

    qint64 m_rowsWritten = 0;
};
