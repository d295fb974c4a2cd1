#include "table.h"

#include "core/error.h"
#include "database.h"
#include "statement.h"

Table::Table(const QString &databaseName) : m_databaseName(databaseName) {}

void Table::setDatabaseName(const QString &name)
{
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
    m_def = db.tableDef(m_tableName);
    m_schema = db.schemaOf(m_tableName);
    m_state = State::Browse;
    m_hasRecord = false;
    m_record.clear();
}

void Table::close()
{
    m_state = State::Inactive;
    m_hasRecord = false;
    m_record.clear();
}

QString Table::qualifiedName() const
{
    return quotedIdentifier(m_schema) + QLatin1Char('.') + quotedIdentifier(m_def.name);
}

const FieldDef &Table::keyDef() const
{
    const FieldDef *key = m_def.field(m_def.keyField);
    if (!key)
        throw DatabaseError(QStringLiteral("Table '%1' has no primary index").arg(m_tableName));
    return *key;
}

bool Table::findKey(const Variant &key)
{
    requireState(State::Browse, "search");
    const FieldDef &keyField = keyDef();
    const ResultSet rows = database().select(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = :key").arg(qualifiedName(), quotedIdentifier(keyField.name)),
        Params{{QStringLiteral("key"), storedForm(key, keyField)}});
    m_hasRecord = !rows.rows.isEmpty();
    m_record.clear();
    if (!m_hasRecord)
        return false;
    for (const FieldDef &f : m_def.fields) {
        const int column = rows.indexOf(f.name);
        m_record.append(column < 0 ? Variant::null() : rows.rows.first().at(column));
    }
    m_originalKey = m_record.at(m_def.indexOf(keyField.name));
    return true;
}

void Table::append()
{
    requireState(State::Browse, "append to");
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

void Table::setValue(const QString &field, const Variant &value)
{
    if (m_state != State::Insert && m_state != State::Edit)
        throw DatabaseError(QStringLiteral("Table '%1' is not in edit or insert mode").arg(m_tableName));
    const int index = requireField(field);
    m_record[index] = storedForm(value, m_def.fields.at(index));
}

Variant Table::value(int index) const
{
    if (m_state == State::Inactive)
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (m_record.isEmpty())
        throw DatabaseError(QStringLiteral("Table '%1' has no current record").arg(m_tableName));
    return m_record.at(index);
}

void Table::post()
{
    if (m_state != State::Insert && m_state != State::Edit)
        throw DatabaseError(QStringLiteral("Table '%1' is not in edit or insert mode").arg(m_tableName));
    Params params;
    QStringList columns, placeholders, assignments;
    for (int i = 0; i < m_def.fields.size(); ++i) {
        const QString name = quotedIdentifier(m_def.fields[i].name);
        const QString placeholder = QStringLiteral(":f%1").arg(i);
        columns << name;
        placeholders << placeholder;
        assignments << name + QStringLiteral(" = ") + placeholder;
        params.set(placeholder, m_record.at(i));
    }
    int changed = 0;
    if (m_state == State::Insert) {
        changed = database().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                         .arg(qualifiedName(), columns.join(QStringLiteral(", ")),
                                              placeholders.join(QStringLiteral(", "))),
                                     params);
    } else {
        params.set(QStringLiteral("originalKey"), m_originalKey);
        changed = database().execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :originalKey")
                                         .arg(qualifiedName(), assignments.join(QStringLiteral(", ")),
                                              quotedIdentifier(keyDef().name)),
                                     params);
    }
    if (changed != 1)
        throw DatabaseError(QStringLiteral("The record of table '%1' with the key %2 was not found")
                                .arg(m_tableName, m_originalKey.toText()));
    if (!m_def.keyField.isEmpty())
        m_originalKey = m_record.at(m_def.indexOf(m_def.keyField));
    m_hasRecord = true;
    m_state = State::Browse;
}

void Table::cancel()
{
    if (m_state == State::Insert) {
        m_record.clear();
        m_hasRecord = false;
    }
    if (m_state != State::Inactive)
        m_state = State::Browse;
}

void Table::deleteRecord()
{
    requireState(State::Browse, "delete from");
    if (!m_hasRecord)
        throw DatabaseError(QStringLiteral("Table '%1' has no current record to delete").arg(m_tableName));
    const int changed = database().execute(
        QStringLiteral("DELETE FROM %1 WHERE %2 = :key").arg(qualifiedName(), quotedIdentifier(keyDef().name)),
        Params{{QStringLiteral("key"), m_originalKey}});
    if (changed != 1)
        throw DatabaseError(QStringLiteral("The record of table '%1' with the key %2 was not found")
                                .arg(m_tableName, m_originalKey.toText()));
    m_record.clear();
    m_hasRecord = false;
}
