#pragma once

#include "dataset.h"

#include <QObject>

// An in-memory table: rows of typed fields that belong to no database (a record being
// edited, the one row a report prints). Values take their stored form as they are
// assigned, as in a real table: text cut to its size, empty text null.
class MemoryData : public QObject, public DataSet {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Insert, Edit };

    explicit MemoryData(QObject *parent = nullptr);

    void setFields(const QList<FieldDef> &fields);
    void addField(const QString &name, FieldType type, int size = 0);

    void open();
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Insert || m_state == State::Edit; }

    void append();   // a new record after the last, all fields null
    void edit();
    void post();
    void cancel();
    void deleteRecord();

    void setValue(const QString &field, const Variant &value);
    void setValue(int index, const Variant &value);

    int fieldCount() const override { return int(m_fields.size()); }
    FieldDef fieldDef(int index) const override { return m_fields.at(index); }
    Variant value(int index) const override;
    int recordCount() const override { return int(m_rows.size()); }
    int recNo() const override { return m_row; }
    void setRecNo(int row) override;

signals:
    // A field of the current record was given a value that differs from the one it had.
    void valueChanged(const QString &field);
    // The current record changed: moved, appended, posted, cancelled, deleted.
    void recordChanged();

private:
    void requireOpen() const;
    void requireEditing() const;

    QList<FieldDef> m_fields;
    QList<QList<Variant>> m_rows;
    QList<Variant> m_buffer;  // the record being inserted or edited
    int m_row = 0;
    State m_state = State::Inactive;
};
