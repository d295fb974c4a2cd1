#pragma once

#include "query.h"

#include <QHash>
#include <QList>

// A detail data set read in one query for every record of its master and then split by a
// link: it shows the rows whose link field holds the key of the master's current record,
// in the query's order. Where the link has no index, one read takes the place of a scan of
// the table for each master record.
class SplitDetail : public DataSet {
public:
    explicit SplitDetail(const QString &databaseName = QString());

    // The query that reads the rows of all master records at once.
    Query &query() { return m_query; }
    // keyField: the master's field holding its record's key; linkField: the detail's
    // field holding the key of the master record it belongs to.
    void setMaster(const DataSet *master, const QString &keyField, const QString &linkField);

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

    Query m_query;
    const DataSet *m_master = nullptr;
    QString m_keyField;
    QString m_linkField;
    QHash<QString, QList<int>> m_rowsByKey;  // the query's rows of each master key
    // The master key shown, and its rows; read again whenever the master's key changes.
    mutable Variant m_shownKey;
    mutable QList<int> m_rows;
    mutable int m_row = 0;
};
