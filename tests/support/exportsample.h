#pragma once

#include "export/exportrows.h"

#include <QStringList>

#include <functional>

// Rows for export tests, made on demand and read once, forward only, like a list's cursor.
class SampleRows : public ExportRows {
public:
    using MakeRow = std::function<QList<Variant>(qint64 index)>;

    SampleRows(QList<ExportColumn> columns, qint64 count, MakeRow makeRow);
    SampleRows(QList<ExportColumn> columns, QList<QList<Variant>> rows);

    QList<ExportColumn> columns() const override { return m_columns; }
    qint64 rowCount() const override { return m_reportedCount; }
    bool next(QList<Variant> &row) override;

    // The count rowCount() tells (the true count unless set): -1 for unknown.
    void setReportedCount(qint64 count) { m_reportedCount = count; }
    // Runs before row index is given out.
    std::function<void(qint64 index)> beforeRow;

private:
    QList<ExportColumn> m_columns;
    qint64 m_count;
    qint64 m_reportedCount;
    MakeRow m_makeRow;
    qint64 m_next = 0;
};

// Columns of every kind, and rows whose values are awkward to export: quotes, delimiters,
// line breaks, tabs, markup, non-ASCII letters, a 25-hour duration, and a row of blanks.
SampleRows awkwardRows();
// What those rows read as in text (en_US numbers, "d/MM/yyyy" dates, "hh:mm" times),
// the column titles first.
QList<QStringList> awkwardTexts();
