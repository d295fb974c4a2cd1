#pragma once

#include "dataset.h"
#include "params.h"
#include "resultset.h"

#include <QHash>

class Database;

// An SQL query on a database found by name. Its rows are read in full when it opens,
// so the statement is finished at once; the query then moves over them.
class Query : public DataSet {
public:
    explicit Query(const QString &databaseName = QString());

    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &name) { m_databaseName = name; }

    QString sql() const { return m_sql.join(QLatin1Char('\n')); }
    void setSql(const QString &text);
    void addLine(const QString &line) { m_sql << line; }
    void clearSql() { m_sql.clear(); }

    Params &params() { return m_params; }
    void setParam(const QString &name, const Variant &value) { m_params.set(name, value); }
    // A master data set: parameters left unset take their values from the fields of the
    // same names in the master's current record, and the query runs again whenever the
    // master has moved to another record.
    void setMaster(const DataSet *master) { m_master = master; }

    void open();
    void close();
    bool isOpen() const { return m_open; }

    const ResultSet &result() const { return m_result; }

    int fieldCount() const override { return int(m_result.columns.size()); }
    FieldDef fieldDef(int index) const override { return m_result.columns.at(index); }
    Variant value(int index) const override;
    int indexOf(const QString &name) const override;
    int recordCount() const override;
    int recNo() const override { return m_row; }
    void setRecNo(int row) override;

private:
    Database &database() const;
    Params effectiveParams() const;
    void followMaster() const;
    void setResult(ResultSet result) const;

    QString m_databaseName;
    QStringList m_sql;
    Params m_params;
    const DataSet *m_master = nullptr;
    // Read lazily when the master has moved, so these follow it even in const calls.
    mutable ResultSet m_result;
    mutable QHash<QString, int> m_columnByName;  // exact names, for the common lookup
    mutable int m_row = 0;
    mutable int m_masterRow = -1;
    bool m_open = false;
};
