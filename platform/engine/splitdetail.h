#pragma once

#include "query.h"

#include <QHash>
#include <QList>

// A detail data set read in one query for every record of its master and then split by a
// link: it shows the rows whose link field holds the key of the master's current record,
// in the order setOrder gives, else in the query's. Where the link has no index, one read
// takes the place of a scan of the table for each master record.
class SplitDetail : public DataSet {
public:
    explicit SplitDetail(const QString &databaseName = QString());

    // The query that reads the rows of all master records at once.
    Query &query() { return m_query; }
    // keyField: the master's field holding its record's key; linkField: the detail's
    // field holding the key of the master record it belongs to.
    void setMaster(const DataSet *master, const QString &keyField, const QString &linkField);
    // The rows of each master record in the order of these fields, each ascending: numbers,
    // money, dates and times by value, text by its characters, a blank value first. Rows
    // that tie keep the query's order. Sorting each record's few rows here costs far less
    // than the query sorting all of them with every column.
    void setOrder(const QStringList &fields) { m_order = fields; }

    // Runs the query; when it fails, the data set stays closed.
    void open();
    void close();
    bool isOpen() const { return m_query.isOpen(); }

    int fieldCount() const override { return m_query.fieldCount(); }
    FieldDef fieldDef(int index) const override { return m_query.fieldDef(index); }
    Variant value(int index) const override;
    int indexOf(const QString &name) const override { return m_query.indexOf(name); }
    int recordCount() const override;
    int recNo() const override;
    void setRecNo(int row) override;

private:
    void followMaster() const;
    void sortRows();

    Query m_query;
    const DataSet *m_master = nullptr;
    QString m_keyField;
    QString m_linkField;
    QStringList m_order;
    QHash<QString, QList<int>> m_rowsByKey;  // the query's rows of each master key
    // The master record followed (-1: none), and its rows; looked up again whenever the
    // master moves, as a query following its master runs again.
    static constexpr int NotFollowed = -2;
    mutable int m_masterRow = NotFollowed;
    mutable const QList<int> *m_rows = nullptr;
    mutable int m_row = 0;
};
