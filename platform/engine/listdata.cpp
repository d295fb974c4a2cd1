/*
 * Opens a list in two steps. ListRows runs rowIdSql once and keeps every row id in order, then
 * fetches rows by id with pageSql. A ListRows never changes after it is built, and it is shared by
 * shared_ptr between a ListData and its ListCursors, so a cursor keeps reading its own opening
 * after the list is reopened or closed. ListData keeps up to CachedPages pages, the one used last
 * first, while a ListCursor holds one. Each fetch looks the database up by name again.
 */
#include "listdata.h"

#include "database.h"
#include "statement.h"

#include <QHash>

#include <optional>
#include <vector>

// ---- ListQuery ----

namespace {
QString selectList(const ListQuery &query)
{
    return query.fields.isEmpty() ? QStringLiteral("*") : query.fields;
}

QString joined(const ListQuery &query)
{
    // The joins follow the table name, so the condition, order and select list can name columns of
    // joined tables.
    return query.joins.isEmpty() ? query.table : query.table + QLatin1Char(' ') + query.joins;
}
}  // namespace

QString ListQuery::sql() const
{
    QString text = QStringLiteral("SELECT ") + selectList(*this) + QStringLiteral(" FROM ") + joined(*this);
    if (!where.isEmpty())
        text += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        text += QStringLiteral(" ORDER BY ") + orderBy + QLatin1Char(' ');
    return text;
}

QString ListQuery::rowIdSql() const
{
    // The rowid is qualified by the table, so rowids of joined tables cannot make it ambiguous.
    const QString rowId = table + QStringLiteral(".rowid");
    QString text = QStringLiteral("SELECT ") + rowId + QStringLiteral(" FROM ") + joined(*this);
    if (!where.isEmpty())
        text += QStringLiteral(" WHERE ") + where;
    // For Client ordered by "CL_Name ASC" this gives "ORDER BY CL_Name ASC, Client.rowid"; with no
    // order, rows come in rowid order.
    text += QStringLiteral(" ORDER BY ") + (orderBy.isEmpty() ? rowId : orderBy + QStringLiteral(", ") + rowId);
    return text;
}

QString ListQuery::pageSql(int count) const
{
    // For count 3 this gives "IN (?,?,?)", bound positionally by fetch. There is no condition or
    // order here: rows are picked by id alone, and fetch places each by its id.
    QStringList marks(count, QStringLiteral("?"));
    return QStringLiteral("SELECT %1.rowid, %2 FROM %3 WHERE %1.rowid IN (%4)")
        .arg(table, selectList(*this), joined(*this), marks.join(QLatin1Char(',')));
}

// ---- ListRows ----

// One opening of a list: its row ids in order, the columns of its rows, and how to fetch
// rows by id. Shared by the list and its cursors; never changed once made.
class ListRows {
public:
    ListRows(const QString &databaseName, const ListQuery &query) : m_databaseName(databaseName), m_query(query)
    {
        Database &db = Database::byName(m_databaseName);
        {
            // The inner scope finishes the id statement before the next one is prepared.
            const auto statement = db.prepare(query.rowIdSql(), query.params);
            while (statement->step())
                m_ids.push_back(statement->value(0, nullptr).toInteger());
        }
        m_ids.shrink_to_fit();
        // The columns come from the page statement with no ids, so an empty list has them too.
        const auto statement = db.prepare(query.pageSql(0));
        // Column 0 is the rowid and is skipped, so the first selected column gets number 1 and
        // index 0.
        for (int i = 1; i < statement->columnCount(); ++i) {
            std::optional<FieldType> type;
            FieldDef column = db.resultField(*statement, i, &type);
            column.number = i;
            m_columns.append(column);
            m_types.append(type);
            const QString key = column.name.toLower();
            // When names repeat (a join under "*"), the first column wins, as in DataSet::indexOf.
            if (!m_columnByName.contains(key))
                m_columnByName.insert(key, i - 1);
        }
    }

    int count() const { return int(m_ids.size()); }
    const QList<FieldDef> &columns() const { return m_columns; }
    int indexOf(const QString &name) const { return m_columnByName.value(name.toLower(), -1); }

    // The rows from position first on, at most count of them.
    ListPage fetch(int first, int count) const
    {
        // This keeps the page within the ids: with 2500 ids, first 2000 and count 1000, it reads
        // 500 rows; a first past the end reads none.
        count = qBound(0, count, this->count() - first);
        ListPage page;
        page.first = first;
        // Every slot starts null and absent, so the slot of a deleted row stays that way.
        page.rows.fill(QList<Variant>(m_columns.size(), Variant::null()), count);
        page.present.fill(false, count);
        // The IN query returns rows in any order, so each id is mapped to its slot.
        QHash<qint64, int> slotOf;
        slotOf.reserve(count);
        const auto statement = Database::byName(m_databaseName).prepare(m_query.pageSql(count));
        for (int i = 0; i < count; ++i) {
            statement->bind(i + 1, Variant(m_ids[first + i]));
            slotOf.insert(m_ids[first + i], i);
        }
        while (statement->step()) {
            const int slot = slotOf.value(statement->value(0, nullptr).toInteger(), -1);
            // A join can return one rowid several times; only the first row is kept.
            if (slot < 0 || page.present[slot])
                continue;
            QList<Variant> &row = page.rows[slot];
            for (int c = 0; c < m_columns.size(); ++c)
                row[c] = statement->value(c + 1, m_types[c] ? &*m_types[c] : nullptr);
            page.present[slot] = true;
        }
        return page;
    }

private:
    QString m_databaseName;
    ListQuery m_query;
    std::vector<qint64> m_ids;
    QList<FieldDef> m_columns;
    QList<std::optional<FieldType>> m_types;  // none for an expression: its values say
    QHash<QString, int> m_columnByName;       // lower-case names
};

namespace {
int pageStart(int row, int pageSize)
{
    // Row 1234 with pages of 100 starts at 1200, so a row always falls in the same page.
    return row - row % pageSize;
}
}  // namespace

// ---- ListRowsDataSet ----

int ListRowsDataSet::fieldCount() const
{
    return m_rows ? int(m_rows->columns().size()) : 0;
}

FieldDef ListRowsDataSet::fieldDef(int index) const
{
    if (!m_rows)
        throwClosed();
    return m_rows->columns().at(index);
}

int ListRowsDataSet::indexOf(const QString &name) const
{
    return m_rows ? m_rows->indexOf(name) : -1;
}

int ListRowsDataSet::recordCount() const
{
    return m_rows ? m_rows->count() : 0;
}

void ListRowsDataSet::setRecNo(int row)
{
    // recordCount() is allowed because it is the position past the last record.
    m_row = qBound(0, row, recordCount());
}

Variant ListRowsDataSet::value(int index) const
{
    if (!m_rows)
        throwClosed();
    if (eof())
        throwNoRecord();
    return rowValues(m_row).at(index);
}

// ---- ListCursor ----

const QList<Variant> &ListCursor::rowValues(int row) const
{
    if (!m_rows)
        throwClosed();
    // Reading in order, the cursor fetches once per PageSize rows.
    if (!m_page.holds(row))
        m_page = m_rows->fetch(pageStart(row, PageSize), PageSize);
    return m_page.rows.at(row - m_page.first);
}

// ---- ListData ----

ListData::ListData(const QString &databaseName) : m_databaseName(databaseName) {}

void ListData::setQuery(const ListQuery &query)
{
    // The old opening's ids and pages are dropped, so nothing read under the old query mixes with
    // the new one.
    close();
    m_query = query;
}

void ListData::open()
{
    close();
    // ListRows runs the query in its constructor; when it throws, m_rows stays empty from close(),
    // so the list stays closed.
    m_rows = std::make_shared<const ListRows>(m_databaseName, m_query);
}

void ListData::close()
{
    m_rows.reset();
    m_pages.clear();
    m_row = 0;
}

const QList<Variant> &ListData::rowValues(int row) const
{
    const ListPage &page = pageOf(row);
    return page.rows.at(row - page.first);
}

ListPage &ListData::pageOf(int row) const
{
    if (!m_rows)
        throwClosed();
    // At most CachedPages pages are searched; a hit moves to the front, so the back holds the page
    // used longest ago.
    for (int i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].holds(row)) {
            if (i > 0)
                m_pages.move(i, 0);
            return m_pages.first();
        }
    m_pages.prepend(m_rows->fetch(pageStart(row, PageSize), PageSize));
    // The page used longest ago is dropped.
    if (m_pages.size() > CachedPages)
        m_pages.removeLast();
    return m_pages.first();
}

bool ListData::refreshRow(int row)
{
    ListPage &page = pageOf(row);
    // Only this row's id is read again, into the cached page; cursors hold pages of their own and
    // keep the old values.
    const ListPage fresh = m_rows->fetch(row, 1);
    page.rows[row - page.first] = fresh.rows.first();
    page.present[row - page.first] = fresh.present.first();
    return fresh.present.first();
}
