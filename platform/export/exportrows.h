#pragma once

#include "core/variant.h"

#include <QList>
#include <QString>

// How an exported column's values are written. A duration is a length of time in days that
// may exceed one day (written as total hours, "25:00"); the other kinds follow the value.
enum class ExportKind { Text, Memo, Integer, Number, Money, Boolean, Date, Time, DateTime, Duration };

struct ExportColumn {
    QString title;  // the header text
    ExportKind kind = ExportKind::Text;
    int size = 0;   // the most characters a text column holds; 0 when not known
};

// What an export reads: its columns, then its rows once, in order and forward only, so
// that a list of any length is exported without being held in memory.
class ExportRows {
public:
    virtual ~ExportRows() = default;

    virtual QList<ExportColumn> columns() const = 0;
    // How many rows next() will give, for the progress bar; -1 when unknown.
    virtual qint64 rowCount() const = 0;
    // Puts the next row's values (one per column, in column order) into row; false at the end.
    virtual bool next(QList<Variant> &row) = 0;
};
