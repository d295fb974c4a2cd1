#pragma once

#include "dataset.h"
#include "params.h"

#include <QList>
#include <QString>

#include <memory>

// What a list shows: the rows of one table with the rows joined to them, under a condition,
// in an order. Every piece of SQL text here is the program's own; a value that comes from
// outside (a search text, a picked key) reaches the condition only as a named parameter.
struct ListQuery {
    QString table;
    QString fields = QStringLiteral("*");  // the select list; "*" when empty
    QString joins;                         // the join clauses after the table name
    QString where;                         // the condition without the word WHERE; empty: every row
    Params params;                         // the condition's named parameters
    QString orderBy;                       // sort field and direction ("CL_Name ASC")

    // The list's SQL as one reads it: "SELECT * FROM Client WHERE ... ORDER BY CL_Name ASC ".
    QString sql() const;
    // What opening a list runs: the row ids of the result in its order, the row id last so
    // that rows which sort alike keep one order from one reading to the next.
    QString rowIdSql() const;
    // What fetches rows by id: the row id, then the select list, for count ids.
    QString pageSql(int count) const;
};

// Some rows of a list, from position first on; a row that is no longer in its table (deleted
// since the list was opened) is there with every value null and present false.
struct ListPage {
    int first = 0;
    QList<QList<Variant>> rows;
    QList<bool> present;

    bool holds(int row) const { return row >= first && row < first + rows.size(); }
};

class ListRows;

// The rows of one opening of a list as a data set: what the list and its cursors share.
class ListRowsDataSet : public DataSet {
public:
    int fieldCount() const override;
    FieldDef fieldDef(int index) const override;
    Variant value(int index) const override;
    int indexOf(const QString &name) const override;
    int recordCount() const override;
    int recNo() const override { return m_row; }
    void setRecNo(int row) override;

    // The values of the row at a position (0-based, below recordCount()), read with its
    // page unless that page is at hand.
    virtual const QList<Variant> &rowValues(int row) const = 0;

protected:
    explicit ListRowsDataSet(std::shared_ptr<const ListRows> rows = nullptr) : m_rows(std::move(rows)) {}

    std::shared_ptr<const ListRows> m_rows;  // none while closed
    int m_row = 0;
};

// Reads the rows of one opening of a list in the list's order, one page at a time: it holds
// a single page, and stays valid when the list is read again or closed. Export and print
// go through it, so a list of any length is never held whole.
class ListCursor : public ListRowsDataSet {
public:
    // Rows read at a time: more than a grid's page, as the cursor reads every row in turn.
    static constexpr int PageSize = 1000;

    explicit ListCursor(std::shared_ptr<const ListRows> rows = nullptr) : ListRowsDataSet(std::move(rows)) {}

    const QList<Variant> &rowValues(int row) const override;

private:
    mutable ListPage m_page;
};

// The rows of a list for a grid that shows a few of them at a time. Opening reads only the
// row ids of the ordered result (a few megabytes for a million rows) and finishes that
// statement at once; the rows themselves are fetched by id, a page at a time as they are
// asked for, and only the pages used last are kept.
class ListData : public ListRowsDataSet {
public:
    static constexpr int PageSize = 100;
    static constexpr int CachedPages = 8;

    explicit ListData(const QString &databaseName = QString());

    void setDatabaseName(const QString &name) { m_databaseName = name; }

    const ListQuery &query() const { return m_query; }
    // Takes the list's new query; the list is closed until it is opened again.
    void setQuery(const ListQuery &query);
    QString sql() const { return m_query.sql(); }

    // Reads the row ids of the result; the first row becomes current. Throws DatabaseError
    // and stays closed when the query fails.
    void open();
    void close();
    bool isOpen() const { return m_rows != nullptr; }

    const QList<Variant> &rowValues(int row) const override;
    // Reads the row at a position again from its table; false when it is no longer there.
    bool refreshRow(int row);

    // A reader of the rows of this opening, in this order; an empty one while closed.
    ListCursor cursor() const { return ListCursor(m_rows); }

private:
    ListPage &pageOf(int row) const;

    QString m_databaseName;
    ListQuery m_query;
    mutable QList<ListPage> m_pages;  // the page used last first
};
