/*
 * Runs its SELECT through the database found by name, keeps the whole ResultSet and moves over its
 * rows. With a master, effectiveParams fills unset parameters from the master's current record.
 * Each read first calls followMaster, which runs the query again when the master's record number
 * differs from the one used last time.
 */
#include "query.h"

#include "database.h"

Query::Query(const QString &databaseName) : m_databaseName(databaseName) {}

void Query::setSql(const QString &text)
{
    m_sql = text.split(QLatin1Char('\n'));
}

Database &Query::database() const
{
    return Database::byName(m_databaseName);
}

Params Query::effectiveParams() const
{
    Params params = m_params;
    // Parameters set on the query win over master fields of the same name; a master with no
    // current record adds none.
    if (m_master && !m_master->eof())
        for (int i = 0; i < m_master->fieldCount(); ++i) {
            const QString name = m_master->fieldDef(i).name;
            if (!m_params.contains(name))
                params.set(name, m_master->value(i));
        }
    return params;
}

void Query::open()
{
    close();
    setResult(database().select(sql(), effectiveParams()));
    // Remembers which master record the rows belong to; -1 when there is no master.
    m_masterRow = m_master ? m_master->recNo() : -1;
    m_row = 0;
    m_open = true;
}

void Query::followMaster() const
{
    if (!m_open || !m_master || m_master->recNo() == m_masterRow)
        return;
    // A rerun starts again at the first row.
    setResult(database().select(sql(), effectiveParams()));
    m_masterRow = m_master->recNo();
    m_row = 0;
}

int Query::recordCount() const
{
    followMaster();
    return int(m_result.rows.size());
}

void Query::setResult(ResultSet result) const
{
    m_result = std::move(result);
    m_columnByName.clear();
    // Walking backwards lets earlier columns overwrite later ones, so when two columns share a
    // name, the lower index wins.
    for (int i = int(m_result.columns.size()) - 1; i >= 0; --i)
        m_columnByName.insert(m_result.columns[i].name, i);
}

int Query::indexOf(const QString &name) const
{
    const auto exact = m_columnByName.constFind(name);
    // An exact name comes from the hash; anything else, such as a name in other case, falls back
    // to the base lookup.
    return exact != m_columnByName.cend() ? *exact : DataSet::indexOf(name);
}

void Query::close()
{
    setResult(ResultSet());
    m_row = 0;
    m_open = false;
}

void Query::setRecNo(int row)
{
    followMaster();
    m_row = qBound(0, row, int(m_result.rows.size()));
}

Variant Query::value(int index) const
{
    if (!m_open)
        throwClosed();
    followMaster();
    if (eof())
        throwNoRecord();
    return m_result.rows.at(m_row).at(index);
}
