/*
 * Opens the query once for all master records and groups the indexes of its rows by the text of
 * the link field, then sorts each group when an order is set. Each read calls followMaster, which
 * looks up the group for the text of the master's key field whenever the master's record number
 * changes. Otherwise it uses a shared empty list. m_rows points at that group and m_row moves
 * within it. Values come from the query's result row that the group's entry names.
 */
#include "splitdetail.h"

#include <algorithm>

namespace {

bool isText(FieldType type)
{
    return type == FieldType::String || type == FieldType::Memo;
}

// Orders two values of a field of that type: below 0 when a comes first.
int compareValues(const Variant &a, const Variant &b, FieldType type)
{
    // A blank value sorts first: with only a blank, this gives 0 - 1 = -1. Two blanks tie at 0.
    if (a.isBlank() || b.isBlank())
        return int(b.isBlank()) - int(a.isBlank());
    // Text is compared case-sensitively by its UTF-16 code units.
    if (isText(type))
        return a.toText().compare(b.toText());
    // Every other type is compared as a double.
    const double x = a.toDouble();
    const double y = b.toDouble();
    return x < y ? -1 : (y < x ? 1 : 0);
}

}  // namespace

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
        sortRows();
    } catch (...) {
        close();
        throw;
    }
}

void SplitDetail::sortRows()
{
    if (m_order.isEmpty())
        return;
    QList<QPair<int, FieldType>> fields;
    for (const QString &name : m_order) {
        // Order fields are resolved once, up front; an unknown name throws and open then closes.
        const int index = m_query.requireField(name);
        fields.append({index, m_query.fieldDef(index).type});
    }
    const QList<QList<Variant>> &rows = m_query.result().rows;
    const auto before = [&](int a, int b) {
        for (const auto &[index, type] : fields)
            if (const int order = compareValues(rows[a][index], rows[b][index], type); order != 0)
                return order < 0;
        return false;
    };
    for (QList<int> &keyRows : m_rowsByKey)
        std::stable_sort(keyRows.begin(), keyRows.end(), before);
}

void SplitDetail::close()
{
    m_query.close();
    m_rowsByKey.clear();
    // -2 matches no master row and not -1 either, so the first read after open always looks the
    // group up.
    m_masterRow = NotFollowed;
    m_rows = nullptr;
    m_row = 0;
}

void SplitDetail::followMaster() const
{
    // -1 when closed, when there is no master, or when the master is past its last record.
    int masterRow = isOpen() && m_master ? m_master->recNo() : -1;
    if (masterRow >= 0 && masterRow >= m_master->recordCount())
        masterRow = -1;
    if (masterRow == m_masterRow)
        return;
    // A shared empty list means m_rows is never null once followed, even while closed, so
    // recordCount then gives 0.
    static const QList<int> none;
    m_masterRow = masterRow;
    m_rows = &none;
    if (masterRow >= 0) {
        // The pointer into the hash stays valid until close or open clears it.
        const auto rows = m_rowsByKey.constFind(m_master->fieldValue(m_keyField).toText());
        if (rows != m_rowsByKey.cend())
            m_rows = &*rows;
    }
    // A new master record starts at the first detail row.
    m_row = 0;
}

int SplitDetail::recordCount() const
{
    followMaster();
    return int(m_rows->size());
}

int SplitDetail::recNo() const
{
    followMaster();
    return m_row;
}

void SplitDetail::setRecNo(int row)
{
    followMaster();
    // As in Query, the row may equal the count, placing it past the last row.
    m_row = qBound(0, row, int(m_rows->size()));
}

Variant SplitDetail::value(int index) const
{
    if (!isOpen())
        throwClosed();
    followMaster();
    if (m_row >= m_rows->size())
        throwNoRecord();
    // The group entry holds an index into the query's full result.
    return m_query.result().rows.at(m_rows->at(m_row)).at(index);
}
