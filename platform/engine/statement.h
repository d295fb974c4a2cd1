#pragma once

#include "core/variant.h"
#include "params.h"
#include "tabledef.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQLite statement, finalized when it goes out of scope so nothing is
// left open that could block DETACH, VACUUM or a restore.
class Statement {
public:
    Statement(sqlite3 *db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Binds a named parameter (":name", with or without the colon). Values go in by their
    // kind: currency as its scaled integer, date-times as days, booleans as 0/1, and empty
    // text as NULL, since the tables never hold empty text.
    void bind(const QString &name, const Variant &value);
    void bind(int index, const Variant &value);
    // Binds every parameter of the statement to the value of its name in params (empty
    // when params has none).
    void bindAll(const Params &params);
    int parameterCount() const;
    QString parameterName(int index) const;  // 1-based, without the leading colon

    bool step();  // true while a row is ready
    int changes() const;
    // Makes a statement kept for reuse ready to run again: ends its run, so it holds no
    // lock, and clears its parameters.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    // Where a result column comes from: its schema, table and column; empty for an expression.
    QString originSchema(int column) const;
    QString originColumn(int column) const;
    // The column's value; the type (when known) tells how the stored value is to be read.
    Variant value(int column, const FieldType *type) const;

private:
    [[noreturn]] void fail(const QString &what) const;

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
};

// An SQL identifier in double quotes, inner quotes doubled.
QString quotedIdentifier(const QString &identifier);

// The stored form of a value of the given type (text cut to size, empty text null,
// dates whole days, times the fraction only). Throws ConversionError.
Variant storedForm(const Variant &value, const FieldDef &field);
