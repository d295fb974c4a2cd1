/*
 * Wraps one Statement from Database::prepare together with the column descriptions, which are
 * resolved once when the cursor is built and reused for every row. open() resets and rebinds the
 * statement and next() steps it. value() converts a column by its stored type when the column came
 * from a table file.
 */
#include "cursor.h"

#include "database.h"
#include "statement.h"

Cursor::Cursor(const Database &database, const QString &sql) : m_statement(database.prepare(sql))
{
    for (int i = 0; i < m_statement->columnCount(); ++i) {
        std::optional<FieldType> type;
        // resultField fills type only for a column traced to an attached table; an expression
        // leaves it empty.
        m_columns.append(database.resultField(*m_statement, i, &type));
        m_types.append(type);
    }
}

Cursor::Cursor(Cursor &&other) noexcept = default;
Cursor &Cursor::operator=(Cursor &&other) noexcept = default;
Cursor::~Cursor() = default;

void Cursor::open(const Params &params)
{
    m_statement->reset();
    m_statement->bindAll(params);
}

bool Cursor::next()
{
    return m_statement->step();
}

int Cursor::indexOf(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Variant Cursor::value(int column) const
{
    const std::optional<FieldType> &type = m_types.at(column);
    return m_statement->value(column, type ? &*type : nullptr);
}

Variant Cursor::storedValue(int column) const
{
    return m_statement->value(column, nullptr);
}
