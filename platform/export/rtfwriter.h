#pragma once

#include "exportwriter.h"

// A rich-text document (also what the Word export holds): the title, a table of cells
// 1400 twips wide with grid lines, bold white column headers on brown, odd rows white on
// light cyan, Arial 8 point, and the "Created:" line. Text is escaped; letters beyond
// ASCII are written as Unicode escapes.
class RtfWriter : public ExportWriter {
public:
    using ExportWriter::ExportWriter;

    void begin() override;
    void writeRow(const QList<Variant> &values) override;
    void end() override;

    static QByteArray escaped(const QString &text);

private:
    enum class Band { Header, Odd, Even };
    QByteArray rowDefinition(Band band) const;
    QByteArray tableRow(const QStringList &cells, Band band) const;

    qint64 m_rowsWritten = 0;
    QByteArray m_oddRow, m_evenRow;  // the row definitions, the same for every row of a band
};
