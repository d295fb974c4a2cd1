#pragma once

#include "core/variant.h"
#include "tabledef.h"

#include <QStringList>

// Rows with named, typed fields and a current record. Field names match without regard
// to case, as the data layer always has.
class DataSet {
public:
    virtual ~DataSet() = default;

    virtual int fieldCount() const = 0;
    virtual FieldDef fieldDef(int index) const = 0;
    // The value of a field in the current record.
    virtual Variant value(int index) const = 0;

    virtual int recordCount() const = 0;
    // The current record, 0-based; recordCount() when past the last one.
    virtual int recNo() const = 0;
    virtual void setRecNo(int row) = 0;
    bool eof() const { return recNo() >= recordCount(); }
    bool isEmpty() const { return recordCount() == 0; }
    void first() { setRecNo(0); }
    void next() { if (!eof()) setRecNo(recNo() + 1); }

    virtual int indexOf(const QString &name) const;  // -1 when there is no such field
    bool hasField(const QString &name) const { return indexOf(name) >= 0; }
    // Throws DatabaseError "Field 'X' not found" when there is no such field.
    int requireField(const QString &name) const;
    Variant fieldValue(const QString &name) const { return value(requireField(name)); }

protected:
    // The errors of reading a closed data set, and of reading past its last record.
    [[noreturn]] static void throwClosed();
    [[noreturn]] static void throwNoRecord();
};
