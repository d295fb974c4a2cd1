#pragma once

#include "params.h"
#include "resultset.h"
#include "tabledef.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct sqlite3;
class Connection;

// A database: one folder of table files. It owns one SQLite connection (an in-memory main
// database) and attaches each table file of its folder under its own schema, so SQL names
// tables unqualified and joins across tables. Databases are found by name without regard
// to case.
class Database {
public:
    explicit Database(const QString &name = QString());
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString name() const { return m_name; }
    void setName(const QString &name);
    // The database of that name, compared without regard to case; nullptr when none.
    static Database *find(const QString &name);
    // Like find, but throws DatabaseError when there is none.
    static Database &byName(const QString &name);

    QString directory() const { return m_directory; }
    void setDirectory(const QString &folder);

    // Opens the connection and attaches every table file of the folder. Files that are no
    // table files are left alone and reported in one error after the others are attached.
    void connect();
    void disconnect();
    bool isConnected() const { return m_db != nullptr; }

    bool tableExists(const QString &table) const;
    QStringList tableNames() const;                     // the attached tables
    TableDef tableDef(const QString &table) const;     // throws when the table is unknown
    QString filePath(const QString &table) const;
    QString schemaOf(const QString &table) const;       // throws when the table is unknown

    // Attaches a table file that appeared in the folder after connect (created or restored).
    void attachFile(const QString &path);
    // Detaches a table; its file may then be replaced. Returns the file's path.
    QString detachTable(const QString &table);
    // Attaches the table files of the folder that are not attached yet.
    void attachNewFiles();

    ResultSet select(const QString &sql, const Params &params = {},
                     const QHash<QString, FieldType> &columnTypes = {}) const;
    int execute(const QString &sql, const Params &params = {}) const;
    // Runs work in one transaction (a savepoint when one is open already): all or nothing.
    void transaction(const std::function<void()> &work);

    // Creates a table file in a folder (see TableFiles::create) and attaches it to every
    // database connected to that folder.
    static void createTableFile(const QString &folder, const TableDef &def);

    // Every connected database whose folder is that folder.
    static QList<Database *> connectedTo(const QString &folder);

private:
    struct Attached {
        QString schema;
        QString path;
        TableDef def;
    };
    const Attached *attachedTable(const QString &table) const;
    const Attached &requireTable(const QString &table) const;
    QString freeSchemaName(const QString &base) const;
    void bindAll(class Statement &statement, const Params &params) const;

    QString m_name;
    QString m_directory;
    QString m_connectionName;
    std::unique_ptr<Connection> m_connection;
    sqlite3 *m_db = nullptr;
    QList<Attached> m_attached;
    int m_transactionDepth = 0;
};
