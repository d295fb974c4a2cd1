#pragma once

#include "dataset.h"

// One table of a database found by name, reached through its primary key: append a
// record, find one by key, edit it, post it, delete it. Values are put in their stored
// form as they are assigned (text cut to its column, empty text null).
//
// Each kind of access (find, insert, update, delete) runs one statement that the database
// keeps prepared, with its parameters and columns in field order: a row costs no SQL text,
// no preparing and no name lookups. Writers of many rows set values by field index.
class Table : public DataSet {
public:
    enum class State { Inactive, Browse, Insert, Edit };

    explicit Table(const QString &databaseName = QString());

    void setDatabaseName(const QString &name);
    void setTableName(const QString &name);
    QString tableName() const { return m_tableName; }

    void open();
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    const TableDef &definition() const { return m_def; }

    // Makes the row with that key the current record; false (and no current record)
    // when there is none.
    bool findKey(const Variant &key);
    bool hasRecord() const { return m_hasRecord; }
    void append();
    void edit();
    void setValue(const QString &field, const Variant &value);
    // fieldIndex: the field's position, as requireField gives it.
    void setValue(int fieldIndex, const Variant &value);
    // Writes the record: a new row, or the row with the record's original key. Exactly one
    // row must change, else DatabaseError; the record stays in its state for another try.
    void post();
    void cancel();
    // Deletes the current record's row; exactly one row must go, else DatabaseError.
    void deleteRecord();

    int fieldCount() const override { return int(m_def.fields.size()); }
    FieldDef fieldDef(int index) const override { return m_def.fields.at(index); }
    Variant value(int index) const override;
    // A table is reached one record at a time: the found or the new one.
    int recordCount() const override { return m_record.isEmpty() ? 0 : 1; }
    int recNo() const override { return 0; }
    void setRecNo(int) override {}

private:
    enum Access { Find, Insert, Update, Delete, AccessCount };

    class Database &database() const;
    void requireState(State state, const char *operation) const;
    void requireEditing() const;
    const FieldDef &keyDef() const;
    void prepareSql();
    class Statement &statement(Access access);

    QString m_databaseName;
    QString m_tableName;
    TableDef m_def;
    QString m_schema;
    QString m_sql[AccessCount];
    class Statement *m_statements[AccessCount] = {};  // kept by the database
    quint64 m_statementGeneration = 0;
    State m_state = State::Inactive;
    QList<Variant> m_record;
    Variant m_originalKey;
    bool m_hasRecord = false;
};
