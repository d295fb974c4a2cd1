#pragma once

#include "params.h"
#include "tabledef.h"

#include <QList>
#include <memory>
#include <optional>

class Database;
class Statement;

// A SELECT prepared once and read forward only, one row at a time, so a result of any
// length is read in constant memory. open() runs it, again from its first row when it
// ran before. The statement stays open while the cursor lives: the database must stay
// connected, and nothing that detaches a table may run meanwhile.
class Cursor {
public:
    Cursor(const Database &database, const QString &sql);
    Cursor(Cursor &&other) noexcept;
    Cursor &operator=(Cursor &&other) noexcept;
    ~Cursor();

    void open(const Params &params = {});
    // Moves to the next row; false after the last one.
    bool next();

    int columnCount() const { return int(m_columns.size()); }
    const FieldDef &column(int index) const { return m_columns.at(index); }
    // The column of that name, compared without regard to case; -1 when none.
    int indexOf(const QString &name) const;
    // The value of a column in the current row, read by the column's type where a table
    // column gives it.
    Variant value(int column) const;
    // The value as the database holds it, before the column's type is applied.
    Variant storedValue(int column) const;

private:
    std::unique_ptr<Statement> m_statement;
    QList<FieldDef> m_columns;
    QList<std::optional<FieldType>> m_types;  // none for an expression
};
