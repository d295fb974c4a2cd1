#pragma once

#include "core/currency.h"
#include "core/error.h"
#include "core/variant.h"

class Cursor;

// A value of a source column that cannot be read in the form the conversion needs; it
// names the column.
class ColumnError : public Error {
public:
    ColumnError(QString column, const QString &message) : Error(message), m_column(std::move(column)) {}
    const QString &column() const { return m_column; }

private:
    QString m_column;
};

// The current row of a previous-version table, read column by column in the forms the
// conversion takes its values in. Columns are looked up by name once; the readers then go
// by position.
class SourceRow {
public:
    explicit SourceRow(const Cursor &cursor) : m_cursor(cursor) {}

    // The position of the column of that name (without regard to case); throws
    // "Field 'X' not found" when the table lacks it.
    int column(const QString &name) const;

    QString text(int column) const;
    // A date-time, or null when the row holds none: an empty date stays empty rather than
    // turning into day 0.
    Variant dateTime(int column) const;
    Currency currency(int column) const;  // an empty value is 0
    qint32 integer(int column) const;     // an empty value is 0

private:
    // The column's value taken through convert; any failure names the column.
    template <class Convert>
    auto read(int column, Convert convert) const;

    const Cursor &m_cursor;
};
