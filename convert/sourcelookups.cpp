/*
 * Answers per-value lookups against the source database for the conversion. Each caching lookup
 * checks its hash first, and on a miss opens its cursor with new parameters and stores the answer,
 * a not-found fallback included, so a repeated value costs one query. project() keeps no hash and
 * queries on every call. The cursors are members made on first use, so each open replaces that
 * cursor's previous result.
 */
#include "sourcelookups.h"

#include "engine/database.h"

// Builds the cursor the first time its lookup needs it; later calls reuse it, so each query's text
// is parsed once and the sql argument is read only on that first call.
Cursor &SourceLookups::prepared(std::optional<Cursor> &cursor, const char *sql)
{
    if (!cursor)
        cursor.emplace(m_source, QString::fromLatin1(sql));
    return *cursor;
}

QString SourceLookups::GetClientCode(const QString &projectId)
{
    // The log line comes before the cache check, so every call logs, cache hits included.
    m_writeLog(QStringLiteral("Getting client code: ") + projectId);
    const auto known = m_clientCodes.constFind(projectId);
    if (known != m_clientCodes.cend())
        return *known;
    Cursor &query = prepared(m_clientQuery, "SELECT CLIENTID FROM PROJECT\nWHERE PROJECTID = :PROJECTID");
    query.open({{QStringLiteral("PROJECTID"), Variant(projectId)}});
    // A missing project is stored as "<NO CLIENT>" as well, so asking again does not query again.
    const QString clientId = query.next() ? query.value(0).toText() : QStringLiteral("<NO CLIENT>");
    m_clientCodes.insert(projectId, clientId);
    return clientId;
}

QString SourceLookups::GetCode(qint32 codeValue, const QString &codeType)
{
    m_writeLog(QStringLiteral("Getting code: %1 %2").arg(codeType).arg(codeValue));
    // Keyed on type and value together: value 3 of type "A" and value 3 of type "B" are kept
    // apart.
    const QPair<QString, qint32> key(codeType, codeValue);
    const auto known = m_codes.constFind(key);
    if (known != m_codes.cend())
        return *known;
    Cursor &query = prepared(m_codeQuery, "SELECT DESCRIPTION FROM CODE\nWHERE CODETYPE = :CODETYPE AND CODEVALUE = :CODEVALUE");
    query.open({{QStringLiteral("CODETYPE"), Variant(codeType)}, {QStringLiteral("CODEVALUE"), Variant(codeValue)}});
    // As with clients, a missing code is stored with its fallback "NOT FOUND".
    const QString description = query.next() ? query.value(0).toText() : QStringLiteral("NOT FOUND");
    m_codes.insert(key, description);
    return description;
}

std::optional<SourceLookups::Project> SourceLookups::project(const QString &projectId)
{
    // Unlike the other lookups, no answer is kept: each call reopens this query.
    Cursor &query =
        prepared(m_projectQuery, "SELECT TYPEID, LINKPROJECTID, CLIENTID FROM PROJECT WHERE PROJECTID = :PROJECTID");
    query.open({{QStringLiteral("PROJECTID"), Variant(projectId)}});
    if (!query.next())
        return std::nullopt;
    return Project{query.value(0).toText(), query.value(1).toText(), query.value(2).toText()};
}

bool SourceLookups::clientExists(const QString &clientId)
{
    // False is stored as well as true, so a missing client is queried once only.
    const auto known = m_clientsExist.constFind(clientId);
    if (known != m_clientsExist.cend())
        return *known;
    Cursor &query = prepared(m_clientExistsQuery, "SELECT 1 FROM CLIENT WHERE CLIENTID = :CLIENTID");
    query.open({{QStringLiteral("CLIENTID"), Variant(clientId)}});
    const bool exists = query.next();
    m_clientsExist.insert(clientId, exists);
    return exists;
}
