#pragma once

#include "exportwriter.h"

#include <QHash>

// A SYLK sheet: a row of column titles, then the rows. Numbers, money, dates, times and
// durations are numbers carrying their number format; texts, booleans ("True", "False")
// included, are quoted (UTF-8; a semicolon doubled, a line break as the format's escape).
class SylkWriter : public ExportWriter {
public:
    using ExportWriter::ExportWriter;

    void begin() override;
    void writeRow(const QList<Variant> &values) override;
    void end() override;

private:
    static QByteArray textValue(const QString &text);
    QByteArray cell(qsizetype column, const Variant &value) const;

    QHash<qsizetype, int> m_formatOfColumn;  // the number format of each formatted column
    qint64 m_row = 1;                        // the sheet's row of the last line written
};
