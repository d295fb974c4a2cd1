#pragma once

#include "core/currency.h"
#include "core/error.h"
#include "core/variant.h"
#include "engine/cursor.h"

class Database;

// A value of a source column that cannot be read in the form the conversion needs; it
// names the column and quotes the value as the source holds it.
class ColumnError : public Error {
public:
    ColumnError(QString column, QString value, const QString &message)
        : Error(message), m_column(std::move(column)), m_value(std::move(value))
    {
    }
    const QString &column() const { return m_column; }
    const QString &value() const { return m_value; }

private:
    QString m_column;
    QString m_value;
};

// The rows of a query on a previous-version table, read forward only, and the current
// row's columns in the forms the conversion takes its values in. Columns are looked up by
// name once; the readers then go by position. A column is read by the type its table
// declares, and an error quotes the value as stored, before that reading changed it.
class SourceRow {
public:
    // keyColumn names a row in errors; without one (or without a value there) a row is
    // named by its number in the result.
    SourceRow(const Database &database, const QString &sql, const QString &keyColumn);

    // Moves to the next row; false after the last one.
    bool next();

    // The position of the column of that name (without regard to case); throws
    // "Field 'X' not found" when the table lacks it.
    int column(const QString &name) const;

    QString text(int column) const;
    // A date-time, or null when the row holds none: an empty date stays empty rather than
    // turning into day 0.
    Variant dateTime(int column) const;
    // Empty text counts as no value in the readers of numbers and dates: it is what a
    // spreadsheet import writes for a blank cell.
    Currency currency(int column) const;  // no value is 0
    qint32 integer(int column) const;     // no value is 0

    // "CLIENTID 007" for the current row, or "row 12" where the row has no key.
    QString name(qint64 rowNumber) const;

private:
    // The value as the source holds it, before the column's type is applied.
    QString stored(int column) const;
    // The column's value taken through convert; any failure names the column.
    template <class Convert>
    auto read(int column, Convert convert) const;

    Cursor m_cursor;
    int m_keyColumn = -1;
};
