#pragma once

#include "engine/cursor.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

class Database;

// The lookups in the previous version's tables: a project's client and a code's
// description. Each call writes its log line; the queries are prepared once and their
// answers kept for the run, so a million rows cost a lookup per distinct value only.
class SourceLookups {
public:
    SourceLookups(Database &source, std::function<void(const QString &)> writeLog)
        : m_source(source), m_writeLog(std::move(writeLog))
    {
    }

    // The CLIENTID of the project, or "<NO CLIENT>" when there is no such project.
    QString GetClientCode(const QString &projectId);
    // The DESCRIPTION of the code, or "NOT FOUND" when there is no such code.
    QString GetCode(qint32 codeValue, const QString &codeType);

    struct Project {
        QString typeId;
        QString linkProjectId;
        QString clientId;
    };
    // The TYPEID, LINKPROJECTID and CLIENTID of the project; nothing when there is no such project.
    std::optional<Project> project(const QString &projectId);
    bool clientExists(const QString &clientId);

private:
    Cursor &prepared(std::optional<Cursor> &cursor, const char *sql);

    Database &m_source;
    std::function<void(const QString &)> m_writeLog;
    std::optional<Cursor> m_clientQuery;
    std::optional<Cursor> m_codeQuery;
    std::optional<Cursor> m_projectQuery;
    std::optional<Cursor> m_clientExistsQuery;
    QHash<QString, QString> m_clientCodes;
    QHash<QPair<QString, qint32>, QString> m_codes;
    QHash<QString, bool> m_clientsExist;
};
