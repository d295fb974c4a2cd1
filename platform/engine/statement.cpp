/*
 * Wraps one SQLite statement. The constructor prepares it and the destructor finalizes it. bind
 * converts a Variant by its kind, step reports a row or the end, and value reads a column as the
 * field type given. reset readies the statement for its next run. Every SQLite failure becomes a
 * DatabaseError carrying SQLite's message, reworded for key and not-null violations, plus the SQL
 * squeezed onto one line. quotedIdentifier and storedForm are shared by the table code. storedForm
 * brings values to the form the tables hold.
 */
#include "statement.h"

#include "core/characters.h"
#include "core/error.h"

#include <sqlite3.h>

#include <cmath>

namespace {
QString errorText(sqlite3 *db)
{
    // The extended code tells a primary-key or unique violation apart from a not-null one.
    const int code = sqlite3_extended_errcode(db);
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    if (code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE)
        return QStringLiteral("Key violation: a record with this key already exists (%1)").arg(message);
    if (code == SQLITE_CONSTRAINT_NOTNULL) {
        // SQLite names the failing column as "table.column", so the part after the last dot is the
        // column: "orders.customer" gives "customer".
        const QString column = message.section(QLatin1Char('.'), -1);
        return QStringLiteral("Field '%1' must have a value").arg(column);
    }
    return message;
}
}  // namespace

Statement::Statement(sqlite3 *db, const QString &sql) : m_db(db), m_sql(sql)
{
    if (!db)
        throw DatabaseError(QStringLiteral("The database is not connected"));
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK)
        fail(QStringLiteral("prepare"));
    // Text that is empty or holds only comments prepares successfully but yields no statement.
    if (!m_stmt)
        throw DatabaseError(QStringLiteral("The SQL text holds no statement: %1").arg(sql));
}

Statement::~Statement()
{
    // sqlite3_finalize accepts a null statement, so a failed constructor leaves nothing to undo.
    sqlite3_finalize(m_stmt);
}

void Statement::fail(const QString &) const
{
    throw DatabaseError(QStringLiteral("%1\nSQL: %2").arg(errorText(m_db), m_sql.simplified()));
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_stmt);
}

QString Statement::parameterName(int index) const
{
    const char *name = sqlite3_bind_parameter_name(m_stmt, index);
    // The first character is the parameter's prefix; a nameless "?" parameter gives an empty name.
    return name ? QString::fromUtf8(name).mid(1) : QString();
}

void Statement::bindAll(const Params &params)
{
    // SQLite numbers parameters from 1; names missing from params get an empty Variant, which
    // binds as NULL.
    for (int i = 1; i <= parameterCount(); ++i)
        bind(i, params.value(parameterName(i)));
}

void Statement::bind(const QString &name, const Variant &value)
{
    // SQLite looks names up with their prefix, so "id" becomes ":id". Index 0 means there is no
    // such parameter.
    const QString withColon = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    const int index = sqlite3_bind_parameter_index(m_stmt, withColon.toUtf8().constData());
    if (index == 0)
        throw DatabaseError(QStringLiteral("Parameter '%1' not found\nSQL: %2").arg(name, m_sql.simplified()));
    bind(index, value);
}

void Statement::bind(int index, const Variant &value)
{
    int rc = SQLITE_OK;
    switch (value.kind()) {
    case Variant::Kind::Empty:
    case Variant::Kind::Null: rc = sqlite3_bind_null(m_stmt, index); break;
    case Variant::Kind::Text: {
        const QByteArray utf8 = value.toText().toUtf8();
        // Empty text goes in as NULL. SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8
        // dies at the end of this block.
        rc = utf8.isEmpty() ? sqlite3_bind_null(m_stmt, index)
                            : sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case Variant::Kind::Integer: rc = sqlite3_bind_int64(m_stmt, index, value.toInteger()); break;
    // Currency is stored as its scaled integer, so sums stay exact in SQL.
    case Variant::Kind::Currency: rc = sqlite3_bind_int64(m_stmt, index, value.toCurrency().scaled()); break;
    case Variant::Kind::Boolean: rc = sqlite3_bind_int(m_stmt, index, value.toBool() ? 1 : 0); break;
    case Variant::Kind::DateTime:
    // Date-times and floats both go in as doubles.
    case Variant::Kind::Float: rc = sqlite3_bind_double(m_stmt, index, value.toDouble()); break;
    }
    if (rc != SQLITE_OK)
        fail(QStringLiteral("bind"));
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // fail never returns, so no value is needed after it.
    fail(QStringLiteral("step"));
}

void Statement::reset()
{
    // The error of a failed run was reported by step(); reset repeats it and is ignored.
    sqlite3_reset(m_stmt);
    // Clearing bindings means a parameter not bound on the next run is NULL, never the last run's
    // value.
    sqlite3_clear_bindings(m_stmt);
}

int Statement::changes() const
{
    // sqlite3_changes counts the rows of the connection's latest INSERT, UPDATE or DELETE, so it
    // must be read right after this statement's step.
    return sqlite3_changes(m_db);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QString Statement::originSchema(int column) const
{
    const char *name = sqlite3_column_database_name(m_stmt, column);
    return name ? QString::fromUtf8(name) : QString();
}

QString Statement::originColumn(int column) const
{
    const char *name = sqlite3_column_origin_name(m_stmt, column);
    return name ? QString::fromUtf8(name) : QString();
}

namespace {

// A number another program wrote into a whole-number column, to the nearest whole number;
// one no 64-bit integer holds is an error (llround would make up a number for it).
qint64 wholeNumberOf(double value, const char *column)
{
    // 2^63 is exactly representable as a double. Values at or above it do not fit a qint64, while
    // -2^63 does.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(value) || value >= limit || value < -limit)
        throw ConversionError(QStringLiteral("The value %1 of the column %2 is not within the range of an integer")
                                  .arg(value)
                                  .arg(QString::fromUtf8(column)));
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::llround(value);
}

}  // namespace

Variant Statement::value(int column, const FieldType *type) const
{
    const int storage = sqlite3_column_type(m_stmt, column);
    // NULL reads as null whatever the field's type.
    if (storage == SQLITE_NULL)
        return Variant::null();
    auto text = [&] {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)),
                                 sqlite3_column_bytes(m_stmt, column));
    };
    const bool numeric = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    // The declared type is applied only to numbers; text and blobs fall through to the plain
    // reading below.
    if (type && numeric) {
        switch (*type) {
        case FieldType::String:
        // A number stored in a text column reads back as its text.
        case FieldType::Memo: return Variant(text());
        case FieldType::Integer:
            return storage == SQLITE_INTEGER ? Variant(qint64(sqlite3_column_int64(m_stmt, column)))
                                             : Variant(wholeNumberOf(sqlite3_column_double(m_stmt, column),
                                                                     sqlite3_column_name(m_stmt, column)));
        // Any non-zero number, integer or real, reads as true.
        case FieldType::Boolean: return Variant(sqlite3_column_double(m_stmt, column) != 0);
        case FieldType::Currency:
            // An integer is taken as the already scaled amount, as bind writes it; a real is taken
            // as the amount itself.
            return storage == SQLITE_INTEGER ? Variant(Currency::fromScaled(sqlite3_column_int64(m_stmt, column)))
                                             : Variant(Currency::fromValue(sqlite3_column_double(m_stmt, column)));
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::DateTime: return Variant::dateTime(sqlite3_column_double(m_stmt, column));
        case FieldType::Float: return Variant::real(sqlite3_column_double(m_stmt, column));
        }
    }
    switch (storage) {
    case SQLITE_INTEGER: return Variant(qint64(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT: return Variant::real(sqlite3_column_double(m_stmt, column));
    // Text and blobs are both read as UTF-8 text.
    default: return Variant(text());
    }
}

QString quotedIdentifier(const QString &identifier)
{
    QString q = identifier;
    // a"b becomes "a""b".
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

Variant storedForm(const Variant &value, const FieldDef &field)
{
    // A blank value is null for every type.
    if (value.isBlank())
        return Variant::null();
    switch (field.type) {
    case FieldType::String:
    case FieldType::Memo: {
        QString text = value.toText();
        // Only String fields with a positive size are cut; Memo text is never cut.
        if (field.type == FieldType::String && field.size > 0)
            text = Characters::left(text, field.size);
        return text.isEmpty() ? Variant::null() : Variant(text);
    }
    case FieldType::Integer: {
        const qint64 v = value.toInteger();
        // Integer fields hold 32-bit values even though the Variant holds 64 bits: 3000000000
        // throws.
        if (v < INT32_MIN || v > INT32_MAX)
            throw ConversionError(QStringLiteral("%1 is not a valid integer value for field '%2'")
                                      .arg(v).arg(field.name));
        return Variant(v);
    }
    case FieldType::Boolean: return Variant(value.toBool());
    case FieldType::Currency: return Variant(value.toCurrency());
    case FieldType::Date: return Variant::dateTime(DateTimeValue::dateOf(value.toDateTime()));
    case FieldType::Time: return Variant::dateTime(DateTimeValue::timeOf(value.toDateTime()));
    case FieldType::DateTime: return Variant::dateTime(value.toDateTime());
    case FieldType::Float: return Variant::real(value.toDouble());
    }
    // Reached only for a type outside the listed ones, which is kept as given.
    return value;
}
