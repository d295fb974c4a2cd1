/*
 * Keeps a registry of named databases. Each is a folder whose table files are ATTACHed to one
 * SQLite connection, one schema per file. connect() checks the folder, finishes interrupted
 * restores and opens the connection: on the folder's commit file when it may write, in memory
 * otherwise. It then attaches the new table files and gathers the problems into one DatabaseError
 * thrown after the rest is done. A file's TableDef comes from the engine's metadata tables or,
 * without them, from SQLite's declared column types. Kept statements are dropped and a new
 * generation number taken whenever the attached set changes.
 */
#include "database.h"

#include "connection.h"
#include "core/error.h"
#include "filesystem.h"
#include "statement.h"
#include "tablefiles.h"
#include "tablereplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <optional>

namespace {
// Every live Database, in construction order. find() returns the first case-insensitive name
// match, so the earlier database wins when two share a name.
QList<Database *> &registry()
{
    static QList<Database *> all;
    return all;
}

// A number no other kept-statement generation of any database has had.
quint64 newStatementGeneration()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

// canonicalFilePath is empty for a folder that does not exist. The cleaned absolute path is used
// instead, so a/../b and b still compare equal.
QString canonicalFolder(const QString &folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// Column types of a file that another SQLite tool made, from the declared types.
FieldDef fieldFromDeclaredType(const QString &name, const QString &declared, bool notNull)
{
    FieldDef f;
    f.name = name;
    f.required = notNull;
    const QString t = declared.toUpper();
    // The first number in parentheses is the size: VARCHAR(40) gives 40.
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("\\(\\s*(\\d+)")).match(t);
    // These are substring tests, so their order decides. BOOL comes before INT, and DATETIME
    // before DATE and TIME. So TIMESTAMP is DateTime rather than Time, and POINT, which contains
    // INT, is Integer.
    if (t.contains(QLatin1String("BOOL")))
        f.type = FieldType::Boolean;
    else if (t.contains(QLatin1String("INT")))
        f.type = FieldType::Integer;
    else if (t.contains(QLatin1String("DATETIME")) || t.contains(QLatin1String("TIMESTAMP")))
        f.type = FieldType::DateTime;
    else if (t.contains(QLatin1String("DATE")))
        f.type = FieldType::Date;
    else if (t.contains(QLatin1String("TIME")))
        f.type = FieldType::Time;
    else if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB"))
             || t.isEmpty()) {
        // Text with a size is String: CHAR(10) gives String of size 10. Text without a size, or no
        // declared type at all, is Memo with size 0. Anything else, such as REAL, NUMERIC or BLOB,
        // is Float.
        f.type = size.hasMatch() ? FieldType::String : FieldType::Memo;
        f.size = size.hasMatch() ? size.captured(1).toInt() : 0;
    } else
        f.type = FieldType::Float;
    return f;
}
}  // namespace

// Each database starts with a generation number that no other database has had.
Database::Database(const QString &name) : m_name(name), m_statementGeneration(newStatementGeneration())
{
    registry().append(this);
}

Database::~Database()
{
    // Disconnecting finalizes kept statements and closes the connection before the database leaves
    // the registry.
    disconnect();
    registry().removeAll(this);
}

void Database::setName(const QString &name)
{
    m_name = name;
}

Database *Database::find(const QString &name)
{
    for (Database *db : registry())
        if (!db->m_name.isEmpty() && db->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return db;
    return nullptr;
}

Database &Database::byName(const QString &name)
{
    Database *db = find(name);
    if (!db)
        throw DatabaseError(QStringLiteral("Database '%1' not found").arg(name));
    return *db;
}

void Database::setDirectory(const QString &folder)
{
    // connect() reads the folder and the access setting, so they can only change while
    // disconnected.
    if (isConnected())
        throw DatabaseError(QStringLiteral("Cannot change the folder of the connected database '%1'").arg(m_name));
    m_directory = folder;
}

void Database::setReadOnly(bool readOnly)
{
    if (isConnected())
        throw DatabaseError(QStringLiteral("Cannot change the access of the connected database '%1'").arg(m_name));
    m_readOnly = readOnly;
}

QList<Database *> Database::connectedTo(const QString &folder)
{
    QList<Database *> found;
    // Folders are compared in canonical form, so another spelling of the same folder still
    // matches.
    const QString wanted = canonicalFolder(folder);
    for (Database *db : registry())
        if (db->isConnected() && canonicalFolder(db->m_directory) == wanted)
            found.append(db);
    return found;
}

void Database::connect()
{
    // A second call does nothing; a new scan of the folder needs disconnect() first.
    if (isConnected())
        return;
    const QString native = QDir::toNativeSeparators(m_directory);
    if (!QFileInfo(m_directory).isDir())
        throw DatabaseError(QStringLiteral("The data folder %1 does not exist").arg(native));
    QStringList problems;
    m_writesFolder = !m_readOnly;
    if (m_writesFolder) {
        // No journal could be made beside the tables: every save would fail.
        const QString reason = FileSystem::unwritableReason(m_directory, true);
        if (!reason.isEmpty()) {
            // An unwritable folder does not stop connecting: the database falls back to reading
            // only and reports the reason at the end.
            m_writesFolder = false;
            problems << QStringLiteral("The data folder %1 cannot be written (%2): its tables can be read but not changed")
                            .arg(native, reason);
        }
    }
    // A restore that was cut short must not leave old and new tables side by side.
    if (m_writesFolder)
        TableReplacement::finishInterrupted(m_directory);
    openConnection();
    // Attach failures join the folder problem. The database stays connected with the files that
    // did attach, and the joined message is thrown last.
    try {
        attachNewFiles();
    } catch (const DatabaseError &e) {
        problems << e.message();
    }
    if (m_writesFolder)
        TableFiles::removeLeftovers(m_directory);
    if (!problems.isEmpty())
        throw DatabaseError(problems.join(QLatin1Char('\n')));
}

void Database::openConnection()
{
    // Reading only: main is an in-memory database, so nothing is created in the folder.
    if (!m_writesFolder) {
        m_connection = std::make_unique<Connection>(QStringLiteral(":memory:"));
        m_db = m_connection->handle();
        return;
    }
    // Writing: main is the folder's commit file, opened read-write and created when missing. A
    // commit that spans several attached files can only be atomic in SQLite when main is a file.
    const QString path = QDir(m_directory).filePath(QLatin1String(TableFiles::CommitFile));
    try {
        auto connection = std::make_unique<Connection>(TableFiles::uriOf(path, QStringLiteral("rwc")));
        {
            // Names in SQL are looked up in the main database first: a table in this file
            // would stand in for the table file of the same name.
            Statement tables(connection->handle(), QStringLiteral("SELECT name FROM main.sqlite_master"));
            // Any row at all means main holds a table.
            if (tables.step())
                throw DatabaseError(QStringLiteral("it holds tables"));
        }
        connection->run(QStringLiteral("PRAGMA main.synchronous=FULL"));
        m_connection = std::move(connection);
    } catch (const Error &e) {
        // Only the first line of the underlying message is kept.
        throw DatabaseError(QStringLiteral("Cannot use %1, the engine's file for saving changes to several tables at "
                                           "once: %2. It holds no data; when it is removed, it is made again.")
                                .arg(QDir::toNativeSeparators(path), e.message().section(QLatin1Char('\n'), 0, 0)));
    }
    m_db = m_connection->handle();
}

void Database::attachNewFiles()
{
    QStringList paths;
    // Sorted by name. On a case-sensitive file system, Client.dat and client.dat are both found
    // here.
    for (const QString &file : QDir(m_directory).entryList({QStringLiteral("*") + QLatin1String(TableFiles::Extension)},
                                                           QDir::Files, QDir::Name))
        paths << QDir::cleanPath(QDir(m_directory).filePath(file));
    // Where one table has files whose names differ only in case, the lower-case one (the
    // name the program gives its files, and the one TableFiles::findFile prefers) serves it.
    std::stable_partition(paths.begin(), paths.end(), [](const QString &path) {
        const QString name = QFileInfo(path).fileName();
        return name == name.toLower();
    });
    // Files already attached, and files that already failed since connecting, are skipped.
    // Repeated calls therefore attach only files new to the folder and report each bad file once.
    // When Client.dat follows client.dat, attachFile refuses it as a second file of that table.
    paths.removeIf([this](const QString &path) {
        bool known = m_reported.contains(path);
        for (const Attached &a : m_attached)
            known = known || a.path == path;
        return known;
    });
    attachFiles(paths);
}

void Database::attachFiles(const QStringList &paths)
{
    QStringList problems;
    for (const QString &path : paths) {
        try {
            attachFile(path);
        } catch (const Error &e) {
            // Each path is tried even after one fails. A failed path joins m_reported so that
            // attachNewFiles does not try it again.
            m_reported.insert(path);
            problems << e.message();
        }
    }
    if (!problems.isEmpty())
        throw DatabaseError(problems.join(QLatin1Char('\n')));
}

// Like connect(), but attaches only the named tables and skips names that have no file. It does no
// writability check, no restore finishing and no leftover removal.
void Database::connectTables(const QStringList &tables)
{
    if (isConnected())
        return;
    if (!QFileInfo(m_directory).isDir())
        throw DatabaseError(QStringLiteral("The folder %1 does not exist").arg(QDir::toNativeSeparators(m_directory)));
    m_writesFolder = !m_readOnly;
    openConnection();
    QStringList paths;
    for (const QString &table : tables)
        if (const QString path = TableFiles::findFile(m_directory, table); !path.isEmpty())
            paths << path;
    attachFiles(paths);
}

// A file in write-ahead-log mode is read from a private copy of it and of its -wal file. The copy
// goes in a temporary folder made on first need and removed with m_copies on disconnect. Any other
// file is opened read-only where it lies.
QString Database::readOnlyUri(const QString &path)
{
    if (!TableFiles::usesWriteAheadLog(path))
        return TableFiles::uriOf(path, QStringLiteral("ro"));
    if (!m_copies)
        m_copies = std::make_unique<QTemporaryDir>();
    const QString copy = m_copies->filePath(QFileInfo(path).fileName());
    const QString log = path + QStringLiteral("-wal");
    // Any copy that fails refuses the file; a missing -wal file is not an error.
    if (!m_copies->isValid() || !QFile::copy(path, copy)
        || (QFileInfo::exists(log) && !QFile::copy(log, copy + QStringLiteral("-wal"))))
        throw DatabaseError(QStringLiteral("Cannot read the table file %1: a private copy of it could not be made")
                                .arg(QDir::toNativeSeparators(path)));
    return TableFiles::uriOf(copy, QStringLiteral("ro"));
}

void Database::disconnect()
{
    // Kept statements use the handle, so they are finalized before the connection closes.
    dropKeptStatements();
    m_attached.clear();
    m_reported.clear();
    m_db = nullptr;
    m_connection.reset();
    // Closing the connection ends any open transaction, so the depth starts again from zero.
    m_transactionDepth = 0;
    m_writesFolder = false;
    m_copies.reset();
}

Statement &Database::keptStatement(const QString &sql)
{
    if (!isConnected())
        throw DatabaseError(QStringLiteral("The database '%1' is not connected").arg(m_name));
    // Each SQL text is prepared once and reused until the next drop. The returned reference stays
    // valid only until then.
    auto kept = m_keptStatements.find(sql);
    if (kept == m_keptStatements.end())
        kept = m_keptStatements.emplace(sql, std::make_unique<Statement>(m_db, sql)).first;
    return *kept->second;
}

void Database::dropKeptStatements()
{
    m_keptStatements.clear();
    // The generation changes on every drop, so a stored generation that no longer matches means
    // the kept statements were dropped since.
    m_statementGeneration = newStatementGeneration();
}

QString Database::freeSchemaName(const QString &base) const
{
    // main and temp are SQLite's reserved schema names, so they and an empty name get a suffix.
    // With client and client_2 attached, the base Client gives client_3.
    QString stem = base.toLower();
    if (stem == QLatin1String("main") || stem == QLatin1String("temp") || stem.isEmpty())
        stem += QStringLiteral("_table");
    QString candidate = stem;
    for (int n = 2;; ++n) {
        bool taken = false;
        for (const Attached &a : m_attached)
            taken = taken || a.schema.compare(candidate, Qt::CaseInsensitive) == 0;
        if (!taken)
            return candidate;
        candidate = stem + QLatin1Char('_') + QString::number(n);
    }
}

namespace {
// A file may hold its own table, the engine's metadata tables, the indexes SQLite makes for
// their primary keys and SQLite's own tables (sqlite_sequence, sqlite_stat1), nothing else.
// SQL names tables unqualified, so another table or a view would stand in for every table
// of its name attached after it; a trigger would change rows whenever the program writes
// its table; an index of its own could refuse rows or call for a collation the program lacks.
void requireOnlyItsTable(sqlite3 *db, const QString &schema, const QString &table, const QString &native)
{
    const auto isOwnTable = [&table](const QString &name) {
        return name.compare(table, Qt::CaseInsensitive) == 0 || name == QLatin1String(TableFiles::FieldsTable)
            || name == QLatin1String(TableFiles::SettingsTable);
    };
    Statement objects(db, QStringLiteral("SELECT m.type, m.name, m.tbl_name, (SELECT i.origin FROM "
                                         "pragma_index_list(m.tbl_name, :schema) i WHERE i.name = m.name) "
                                         "FROM %1.sqlite_master m ORDER BY m.rowid")
                              .arg(quotedIdentifier(schema)));
    objects.bind(QStringLiteral("schema"), Variant(schema));
    QStringList others;
    while (objects.step()) {
        const QString type = objects.value(0, nullptr).toText();
        const QString name = objects.value(1, nullptr).toText();
        // Allowed tables are its own, the two metadata tables and any sqlite_ table. Allowed
        // indexes are only the primary-key indexes of those tables. Views, triggers and other
        // indexes are refused; an index made by UNIQUE, for example, has origin 'u'.
        const bool allowed = type == QLatin1String("table")
            ? isOwnTable(name) || name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)
            : type == QLatin1String("index") && isOwnTable(objects.value(2, nullptr).toText())
                && objects.value(3, nullptr).toText() == QLatin1String("pk");
        if (!allowed)
            others << type + QLatin1Char(' ') + name;
    }
    if (!others.isEmpty())
        throw DatabaseError(QStringLiteral("%1 holds more than the table '%2' (%3); it is not used")
                                .arg(native, table, others.join(QStringLiteral(", "))));
}

TableDef readTableDef(sqlite3 *db, const QString &schema, const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    QStringList tables;  // and views: both answer to a table's name
    {
        // The backslash escape makes the underscore literal instead of LIKE's one-character
        // wildcard.
        Statement list(db, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type IN ('table', 'view') "
                                          "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")
                               .arg(quotedIdentifier(schema)));
        while (list.step())
            tables << list.value(0, nullptr).toText();
    }
    // A file counts as having metadata only when both metadata tables are present; a file with
    // just one of them is read like a file without metadata.
    const bool hasMetadata = tables.contains(QLatin1String(TableFiles::FieldsTable))
        && tables.contains(QLatin1String(TableFiles::SettingsTable));
    TableDef def;
    if (hasMetadata) {
        Statement settings(db, QStringLiteral("SELECT name, value FROM %1.%2").arg(quotedIdentifier(schema), QLatin1String(TableFiles::SettingsTable)));
        while (settings.step()) {
            const QString name = settings.value(0, nullptr).toText();
            const QString value = settings.value(1, nullptr).toText();
            // Known settings fill the TableDef's own members, and any other name is kept in
            // settings.
            if (name == QLatin1String("table"))
                def.name = value;
            else if (name == QLatin1String("key"))
                def.keyField = value;
            else if (name == QLatin1String("locale"))
                def.locale = value.toInt();
            else if (name == QLatin1String("description"))
                def.description = value;
            else
                def.settings.insert(name, value);
        }
        Statement fields(db, QStringLiteral("SELECT number, name, type, size, required FROM %1.%2 ORDER BY number")
                                 .arg(quotedIdentifier(schema), QLatin1String(TableFiles::FieldsTable)));
        while (fields.step()) {
            FieldDef f;
            f.number = int(fields.value(0, nullptr).toInteger());
            f.name = fields.value(1, nullptr).toText();
            // An unknown type name refuses the whole file rather than skipping the field.
            if (!fieldTypeFromName(fields.value(2, nullptr).toText(), &f.type))
                throw DatabaseError(QStringLiteral("%1: the field '%2' has an unknown type").arg(native, f.name));
            f.size = int(fields.value(3, nullptr).toInteger());
            f.required = fields.value(4, nullptr).toBool();
            def.fields.append(f);
        }
        // The table named in the settings must exist in the file as a table or view, ignoring
        // case.
        bool found = false;
        for (const QString &t : tables)
            found = found || t.compare(def.name, Qt::CaseInsensitive) == 0;
        if (!found)
            throw DatabaseError(QStringLiteral("%1 does not hold its table '%2'").arg(native, def.name));
        // A file serves only the table it is named after: a copy beside it ("client - Copy.dat")
        // must not take the table's place.
        if (def.name.compare(TableFiles::baseName(path), Qt::CaseInsensitive) != 0)
            throw DatabaseError(QStringLiteral("%1 holds the table '%2', not '%3'; it is not used")
                                    .arg(native, def.name, TableFiles::baseName(path)));
        requireOnlyItsTable(db, schema, def.name, native);
        return def;
    }

    // A file without our metadata: the table named like the file.
    const QString base = TableFiles::baseName(path);
    // The last case-insensitive match wins and keeps the file's spelling: for client.dat holding
    // table Client, the name is Client.
    for (const QString &t : tables)
        if (t.compare(base, Qt::CaseInsensitive) == 0)
            def.name = t;
    if (def.name.isEmpty())
        throw DatabaseError(QStringLiteral("%1 holds no table named '%2'").arg(native, base));
    requireOnlyItsTable(db, schema, def.name, native);
    // table_info gives cid, name, type, notnull, dflt_value and pk. Field numbers are the
    // zero-based cid plus 1. The key is the column whose pk is 1, so a composite key yields only
    // its first column.
    Statement info(db, QStringLiteral("PRAGMA %1.table_info(%2)").arg(quotedIdentifier(schema), quotedIdentifier(def.name)));
    while (info.step()) {
        FieldDef f = fieldFromDeclaredType(info.value(1, nullptr).toText(), info.value(2, nullptr).toText(),
                                           info.value(3, nullptr).toBool());
        f.number = int(info.value(0, nullptr).toInteger()) + 1;
        if (info.value(5, nullptr).toInteger() == 1)
            def.keyField = f.name;
        def.fields.append(f);
    }
    return def;
}
}  // namespace

void Database::attachFile(const QString &path)
{
    if (!isConnected())
        throw DatabaseError(QStringLiteral("The database '%1' is not connected").arg(m_name));
    const QString native = QDir::toNativeSeparators(path);
    // Dropped before anything can fail, so the generation changes even when the attach is then
    // refused.
    dropKeptStatements();
    Attached attached;
    // The schema name comes from the file's base name and is made unique among those already
    // attached.
    attached.schema = freeSchemaName(TableFiles::baseName(path));
    attached.path = QDir::cleanPath(path);
    const QString schema = quotedIdentifier(attached.schema);
    {
        Statement attach(m_db, QStringLiteral("ATTACH DATABASE :uri AS %1").arg(schema));
        // The URI is bound as a parameter and the schema name is quoted, so neither is spliced
        // into the SQL as it stands. Mode rw does not create a missing file.
        attach.bind(QStringLiteral("uri"),
                    Variant(m_writesFolder ? TableFiles::uriOf(path, QStringLiteral("rw")) : readOnlyUri(path)));
        try {
            attach.step();
        } catch (const Error &e) {
            throw DatabaseError(QStringLiteral("Cannot open the table file %1: %2").arg(native, e.message().section(QLatin1Char('\n'), 0, 0)));
        }
    }
    // SQLite opens a file it may not write for reading without a word.
    const bool readOnly = sqlite3_db_readonly(m_db, attached.schema.toUtf8().constData()) == 1;
    try {
        attached.def = readTableDef(m_db, attached.schema, attached.path);
        // A second file for a table already attached, such as Client.dat after client.dat, is
        // detached again and refused.
        if (attachedTable(attached.def.name))
            throw DatabaseError(QStringLiteral("%1 is a second file of the table '%2'; it is not used")
                                    .arg(native, attached.def.name));
        if (!readOnly) {
            // A rollback journal instead of WAL, and full sync, match main. SQLite cannot make a
            // commit across several files atomic when any of them is in WAL mode.
            m_connection->run(QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(schema));
            m_connection->run(QStringLiteral("PRAGMA %1.synchronous=FULL").arg(schema));
        }
    } catch (const Error &e) {
        // Any failure after ATTACH detaches again, so a refused file keeps no schema name. The
        // message keeps its first line and names the file only once.
        m_connection->run(QStringLiteral("DETACH DATABASE %1").arg(schema));
        const QString reason = e.message().section(QLatin1Char('\n'), 0, 0);
        throw DatabaseError(reason.contains(native) ? reason
                                                    : QStringLiteral("%1 is not a table file: %2").arg(native, reason));
    }
    // A read-only file stays attached for reading. The error is thrown only after it joins
    // m_attached, and only when the folder itself is written.
    m_attached.append(attached);
    if (readOnly && m_writesFolder) {
        const QString reason = FileSystem::unwritableReason(path, false);
        throw DatabaseError(QStringLiteral("The table file %1 cannot be written (%2): its table can be read but not changed")
                                .arg(native, reason.isEmpty() ? QStringLiteral("the engine opened it read-only") : reason));
    }
}

QString Database::detachTable(const QString &table)
{
    const Attached &attached = requireTable(table);
    // Copied, because removeIf below destroys the Attached that the reference points to.
    const QString path = attached.path;
    const QString schema = attached.schema;
    dropKeptStatements();
    m_connection->run(QStringLiteral("DETACH DATABASE %1").arg(quotedIdentifier(schema)));
    m_attached.removeIf([&](const Attached &a) { return a.schema == schema; });
    return path;
}

const Database::Attached *Database::attachedTable(const QString &table) const
{
    // Compared ignoring case with the argument's baseName, against each attached table's own name.
    const QString base = TableFiles::baseName(table);
    for (const Attached &a : m_attached)
        if (a.def.name.compare(base, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

const Database::Attached &Database::requireTable(const QString &table) const
{
    if (!isConnected())
        throw DatabaseError(QStringLiteral("The database '%1' is not connected").arg(m_name));
    const Attached *a = attachedTable(table);
    if (!a)
        throw DatabaseError(QStringLiteral("Table '%1' does not exist in %2").arg(table, QDir::toNativeSeparators(m_directory)));
    return *a;
}

QStringList Database::tableNames() const
{
    QStringList names;
    for (const Attached &a : m_attached)
        names << a.def.name;
    return names;
}

TableDef Database::tableDef(const QString &table) const
{
    return requireTable(table).def;
}

QString Database::filePath(const QString &table) const
{
    return requireTable(table).path;
}

QString Database::schemaOf(const QString &table) const
{
    return requireTable(table).schema;
}

ResultSet Database::select(const QString &sql, const Params &params) const
{
    // Unlike Cursor, every row is read into memory before returning.
    Statement statement(m_db, sql);
    statement.bindAll(params);
    ResultSet result;
    QList<std::optional<FieldType>> known;
    for (int i = 0; i < statement.columnCount(); ++i) {
        std::optional<FieldType> type;
        result.columns.append(resultField(statement, i, &type));
        known.append(type);
    }
    while (statement.step()) {
        QList<Variant> row;
        row.reserve(known.size());
        for (int i = 0; i < known.size(); ++i)
            row.append(statement.value(i, known[i] ? &*known[i] : nullptr));
        result.rows.append(row);
    }
    // An expression's type is that of the values it gave.
    for (int i = 0; i < known.size(); ++i) {
        if (known[i])
            continue;
        for (const QList<Variant> &row : result.rows) {
            // The first non-null value decides: Integer, Float, or Memo for any other kind. A
            // column with no non-null value stays Memo, as resultField set it.
            if (row[i].isNull())
                continue;
            result.columns[i].type = row[i].kind() == Variant::Kind::Integer ? FieldType::Integer
                : row[i].kind() == Variant::Kind::Float                     ? FieldType::Float
                                                                             : FieldType::Memo;
            break;
        }
    }
    return result;
}

std::unique_ptr<Statement> Database::prepare(const QString &sql, const Params &params) const
{
    auto statement = std::make_unique<Statement>(m_db, sql);
    statement->bindAll(params);
    return statement;
}

// A column is typed only when SQLite reports its origin schema and column, and that schema is an
// attached file whose TableDef has the column. Otherwise the field is Memo and type is left empty.
FieldDef Database::resultField(const Statement &statement, int column, std::optional<FieldType> *type) const
{
    FieldDef field;
    field.name = statement.columnName(column);
    field.type = FieldType::Memo;
    type->reset();
    const QString schema = statement.originSchema(column);
    for (const Attached &a : m_attached)
        if (a.schema == schema)
            if (const FieldDef *origin = a.def.field(statement.originColumn(column))) {
                field.type = origin->type;
                field.size = origin->size;
                *type = origin->type;
            }
    return field;
}

int Database::execute(const QString &sql, const Params &params) const
{
    Statement statement(m_db, sql);
    statement.bindAll(params);
    while (statement.step()) {
    }
    // The number of rows the statement changed, as Statement::changes reports it.
    return statement.changes();
}

void Database::transaction(const std::function<void()> &work)
{
    if (!isConnected())
        throw DatabaseError(QStringLiteral("The database '%1' is not connected").arg(m_name));
    // Depth 0 opens BEGIN IMMEDIATE, taking the write lock at once. Deeper calls use savepoints
    // named by depth: the first nested call uses level1.
    const bool outermost = m_transactionDepth == 0;
    const QString savepoint = QStringLiteral("level%1").arg(m_transactionDepth);
    m_connection->run(outermost ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT ") + savepoint);
    ++m_transactionDepth;
    try {
        work();
        // A commit that fails (a lock held too long) leaves the transaction open: it is
        // rolled back below like any failure, so no later write joins a transaction that
        // will never be committed.
        m_connection->run(outermost ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + savepoint);
    } catch (...) {
        // Decremented before rolling back, so the depth matches the levels still open even if the
        // rollback itself throws.
        --m_transactionDepth;
        try {
            if (outermost) {
                m_connection->run(QStringLiteral("ROLLBACK"));
            } else {
                m_connection->run(QStringLiteral("ROLLBACK TO ") + savepoint);
                // ROLLBACK TO leaves the savepoint open; RELEASE then removes it so that the outer
                // level carries on.
                m_connection->run(QStringLiteral("RELEASE ") + savepoint);
            }
        } catch (const Error &) {
            // The first failure is the one to report.
        }
        throw;
    }
    --m_transactionDepth;
}

void Database::copyTables(const QList<std::pair<QString, QString>> &tablePaths,
                          const std::function<void(const QString &)> &before) const
{
    QList<Attached> sources;
    // Every table is resolved before BEGIN, so an unknown name fails with no transaction open.
    for (const auto &[table, path] : tablePaths)
        sources << requireTable(table);
    // A plain BEGIN is deferred: only the reads below take locks, and those are shared, so other
    // readers carry on.
    m_connection->run(QStringLiteral("BEGIN"));
    try {
        // Reading a table inside the transaction takes its shared lock until the end: no
        // writer can change its file from then on (a crashed writer's change was undone on the
        // way in), so the file's bytes are that one state of the table.
        for (int i = 0; i < sources.size(); ++i) {
            try {
                Statement lock(m_db, QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master").arg(quotedIdentifier(sources[i].schema)));
                lock.step();
            } catch (const Error &e) {
                throw DatabaseError(QStringLiteral("Cannot read the table '%1': %2").arg(tablePaths[i].first, e.message().section(QLatin1Char('\n'), 0, 0)));
            }
        }
        for (int i = 0; i < tablePaths.size(); ++i) {
            const auto &[table, path] = tablePaths[i];
            // Called with each table's name just before its file is copied.
            if (before)
                before(table);
            try {
                FileSystem::copyFileSynced(sources[i].path, path);
            } catch (const Error &e) {
                throw DatabaseError(QStringLiteral("Cannot copy the table '%1' to %2: %3")
                                        .arg(table, QDir::toNativeSeparators(path), e.message().section(QLatin1Char('\n'), 0, 0)));
            }
        }
        // Committing ends the read transaction and releases the shared locks.
        m_connection->run(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            m_connection->run(QStringLiteral("ROLLBACK"));
        } catch (const Error &) {
            // The first failure is the one to report.
        }
        throw;
    }
}

void Database::createTableFile(const QString &folder, const TableDef &def)
{
    TableFiles::create(folder, def);
    // The file is this call's or another program's that made the table at the same moment.
    const QString path = TableFiles::findFile(folder, def.name);
    // Every connected database on that folder that lacks the table attaches the new file at once.
    // A failed attach throws and stops the loop.
    for (Database *db : connectedTo(folder))
        if (!db->attachedTable(def.name))
            db->attachFile(path);
}
