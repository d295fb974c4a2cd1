/*
 * Reads and writes one record at a time of a table found by name, through statements the Database
 * keeps for reuse. open loads the table definition and schema and builds the SQL texts.
 * statement() fetches the kept statements lazily and drops them when the database's statement
 * generation changes. findKey loads a record by its key, and append, edit and setValue change
 * m_record. post writes with INSERT or UPDATE and deleteRecord removes the record, both targeting
 * the key as last read or posted. A scope guard resets each statement after every run, whether it
 * ends normally or throws.
 */
#include "table.h"

#include "core/error.h"
#include "database.h"
#include "statement.h"

#include <QScopeGuard>

#include <algorithm>
#include <iterator>

Table::Table(const QString &databaseName) : m_databaseName(databaseName) {}

void Table::setDatabaseName(const QString &name)
{
    // The SQL texts and definition are built from the database and table name at open, so these
    // names change only while closed.
    requireState(State::Inactive, "change the database of");
    m_databaseName = name;
}

void Table::setTableName(const QString &name)
{
    requireState(State::Inactive, "change the name of");
    m_tableName = name;
}

Database &Table::database() const
{
    return Database::byName(m_databaseName);
}

void Table::requireState(State state, const char *operation) const
{
    // Three messages: the table must be closed, it must be open, or it is open but in the wrong
    // state.
    if (m_state == state)
        return;
    if (state == State::Inactive)
        throw DatabaseError(QStringLiteral("Cannot %1 the open table '%2'").arg(QLatin1String(operation), m_tableName));
    if (m_state == State::Inactive)
        throw DatabaseError(QStringLiteral("Cannot %1 the closed table '%2'").arg(QLatin1String(operation), m_tableName));
    throw DatabaseError(QStringLiteral("Table '%1' is not in a state to %2 it").arg(m_tableName, QLatin1String(operation)));
}

void Table::open()
{
    if (isOpen())
        return;
    Database &db = database();
    // The definition is read once here; later changes to the table are not seen until it is
    // reopened.
    m_def = db.tableDef(m_tableName);
    m_schema = db.schemaOf(m_tableName);
    prepareSql();
    m_state = State::Browse;
    m_hasRecord = false;
    m_record.clear();
}

void Table::close()
{
    m_state = State::Inactive;
    m_hasRecord = false;
    m_record.clear();
    // Only the pointers are dropped; the statements belong to the Database.
    std::fill(std::begin(m_statements), std::end(m_statements), nullptr);
}

const FieldDef &Table::keyDef() const
{
    const FieldDef *key = m_def.field(m_def.keyField);
    if (!key)
        throw DatabaseError(QStringLiteral("Table '%1' has no primary index").arg(m_tableName));
    return *key;
}

void Table::prepareSql()
{
    // Schema-qualified and quoted, so names with spaces or quotes still work.
    const QString table = quotedIdentifier(m_schema) + QLatin1Char('.') + quotedIdentifier(m_def.name);
    const int count = int(m_def.fields.size());
    QStringList columns, placeholders, assignments;
    for (int i = 0; i < count; ++i) {
        const QString column = quotedIdentifier(m_def.fields[i].name);
        // Placeholders follow field order. With fields a, b, c and key a, UPDATE reads SET "a" =
        // ?1, "b" = ?2, "c" = ?3 WHERE "a" = ?4.
        const QString placeholder = QStringLiteral("?%1").arg(i + 1);
        columns << column;
        placeholders << placeholder;
        assignments << column + QStringLiteral(" = ") + placeholder;
    }
    const QString list = columns.join(QStringLiteral(", "));
    m_sql[Insert] = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, list, placeholders.join(QStringLiteral(", ")));
    // New SQL texts make any cached statements stale.
    std::fill(std::begin(m_statements), std::end(m_statements), nullptr);
    // A table without a key is only appended to.
    const FieldDef *key = m_def.field(m_def.keyField);
    if (!key) {
        // Empty texts are never prepared: statement() calls keyDef first for these accesses, and
        // keyDef throws.
        m_sql[Find] = m_sql[Update] = m_sql[Delete] = QString();
        return;
    }
    const QString keyColumn = quotedIdentifier(key->name);
    m_sql[Find] = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1").arg(list, table, keyColumn);
    m_sql[Update] = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4")
                        .arg(table, assignments.join(QStringLiteral(", ")), keyColumn)
                        .arg(count + 1);
    m_sql[Delete] = QStringLiteral("DELETE FROM %1 WHERE %2 = ?1").arg(table, keyColumn);
}

Statement &Table::statement(Access access)
{
    Database &db = database();
    // A new generation means the kept statements may no longer exist, so the pointers are dropped
    // before use.
    if (db.statementGeneration() != m_statementGeneration) {
        std::fill(std::begin(m_statements), std::end(m_statements), nullptr);
        m_statementGeneration = db.statementGeneration();
    }
    if (!m_statements[access]) {
        // Throws for a key-less table before an empty SQL text would be prepared.
        if (access != Insert)
            keyDef();
        m_statements[access] = &db.keptStatement(m_sql[access]);
    }
    return *m_statements[access];
}

bool Table::findKey(const Variant &key)
{
    requireState(State::Browse, "search");
    Statement &find = statement(Find);
    // Each run of a kept statement ends however it ends, so it holds no lock between uses.
    const auto reset = qScopeGuard([&find] { find.reset(); });
    // The key gets the key field's stored form, so text is cut to size as the stored keys were.
    find.bind(1, storedForm(key, keyDef()));
    // The record is cleared before stepping, so a miss leaves no current record.
    m_record.clear();
    m_hasRecord = find.step();
    if (!m_hasRecord)
        return false;
    m_record.reserve(m_def.fields.size());
    for (int i = 0; i < m_def.fields.size(); ++i)
        m_record.append(find.value(i, &m_def.fields[i].type));
    // The key as read is kept apart from the record, so UPDATE and DELETE find the row even after
    // the key field was edited.
    m_originalKey = m_record.at(m_def.indexOf(m_def.keyField));
    return true;
}

void Table::append()
{
    requireState(State::Browse, "append to");
    // The new record starts all null; m_hasRecord keeps its value until post.
    m_record = QList<Variant>(m_def.fields.size(), Variant::null());
    m_state = State::Insert;
}

void Table::edit()
{
    requireState(State::Browse, "edit");
    if (!m_hasRecord)
        throw DatabaseError(QStringLiteral("Table '%1' has no current record to edit").arg(m_tableName));
    m_state = State::Edit;
}

void Table::requireEditing() const
{
    if (m_state != State::Insert && m_state != State::Edit)
        throw DatabaseError(QStringLiteral("Table '%1' is not in edit or insert mode").arg(m_tableName));
}

void Table::setValue(const QString &field, const Variant &value)
{
    requireEditing();
    setValue(requireField(field), value);
}

void Table::setValue(int fieldIndex, const Variant &value)
{
    requireEditing();
    // An index outside the fields throws here, with the field named by its 1-based number.
    if (fieldIndex < 0 || fieldIndex >= m_def.fields.size())
        throw DatabaseError(QStringLiteral("Table '%1' has no field number %2").arg(m_tableName).arg(fieldIndex + 1));
    m_record[fieldIndex] = storedForm(value, m_def.fields.at(fieldIndex));
}

Variant Table::value(int index) const
{
    if (m_state == State::Inactive)
        throwClosed();
    // m_record is read in every open state, so during an insert it shows the values being entered.
    if (m_record.isEmpty())
        throw DatabaseError(QStringLiteral("Table '%1' has no current record").arg(m_tableName));
    return m_record.at(index);
}

void Table::post()
{
    requireEditing();
    const bool inserting = m_state == State::Insert;
    Statement &write = statement(inserting ? Insert : Update);
    int changed = 0;
    {
        // The guard resets the statement even when bind or step throws, so it holds no lock
        // afterwards.
        const auto reset = qScopeGuard([&write] { write.reset(); });
        const int count = int(m_record.size());
        for (int i = 0; i < count; ++i)
            write.bind(i + 1, m_record.at(i));
        if (!inserting)
            write.bind(count + 1, m_originalKey);
        write.step();
        changed = write.changes();
    }
    // An UPDATE that changes no row means no row holds the original key any more. On a throw the
    // state stays Insert or Edit.
    if (changed != 1)
        throw DatabaseError(QStringLiteral("The record of table '%1' with the key %2 was not found")
                                .arg(m_tableName, m_originalKey.toText()));
    // After a successful post, the key as written becomes the key later updates and deletes look
    // for.
    if (!m_def.keyField.isEmpty())
        m_originalKey = m_record.at(m_def.indexOf(m_def.keyField));
    m_hasRecord = true;
    m_state = State::Browse;
}

void Table::cancel()
{
    // Cancelling an insert leaves no current record; cancelling an edit keeps m_record as it is.
    if (m_state == State::Insert) {
        m_record.clear();
        m_hasRecord = false;
    }
    if (m_state != State::Inactive)
        m_state = State::Browse;
}

void Table::deleteRecord()
{
    // Only in Browse, so a pending insert or edit must be posted or cancelled first.
    requireState(State::Browse, "delete from");
    if (!m_hasRecord)
        throw DatabaseError(QStringLiteral("Table '%1' has no current record to delete").arg(m_tableName));
    Statement &remove = statement(Delete);
    int changed = 0;
    {
        const auto reset = qScopeGuard([&remove] { remove.reset(); });
        remove.bind(1, m_originalKey);
        remove.step();
        changed = remove.changes();
    }
    // Zero rows deleted means no row holds the remembered key.
    if (changed != 1)
        throw DatabaseError(QStringLiteral("The record of table '%1' with the key %2 was not found")
                                .arg(m_tableName, m_originalKey.toText()));
    m_record.clear();
    m_hasRecord = false;
}
