#include "splitdetail.h"

#include "core/error.h"

SplitDetail::SplitDetail(const QString &databaseName) : m_query(databaseName) {}

void SplitDetail::setMaster(const DataSet *master, const QString &keyField, const QString &linkField)
{
    m_master = master;
    m_keyField = keyField;
    m_linkField = linkField;
}

void SplitDetail::open()
{
    close();
    try {
        m_query.open();
        const int link = m_query.requireField(m_linkField);
        const QList<QList<Variant>> &rows = m_query.result().rows;
        for (int row = 0; row < rows.size(); ++row)
            m_rowsByKey[rows[row].at(link).toText()].append(row);
    } catch (...) {
        close();
        throw;
    }
}

void SplitDetail::close()
{
    m_query.close();
    m_rowsByKey.clear();
    m_shownKey = Variant();
    m_rows.clear();
    m_row = 0;
}

void SplitDetail::followMaster() const
{
    const bool onRecord = isOpen() && m_master && !m_master->eof();
    const Variant key = onRecord ? m_master->fieldValue(m_keyField) : Variant();
    if (key == m_shownKey)
        return;
    m_shownKey = key;
    m_rows = key.isBlank() ? QList<int>() : m_rowsByKey.value(key.toText());
    m_row = 0;
}

int SplitDetail::recordCount() const
{
    followMaster();
    return int(m_rows.size());
}

int SplitDetail::recNo() const
{
    followMaster();
    return m_row;
}

void SplitDetail::setRecNo(int row)
{
    followMaster();
    m_row = qBound(0, row, int(m_rows.size()));
}

Variant SplitDetail::value(int index) const
{
    if (!isOpen())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (eof())
        throw DatabaseError(QStringLiteral("The dataset has no current record"));
    return m_query.result().rows.at(m_rows.at(m_row)).at(index);
}
