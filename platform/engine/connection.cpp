/*
 * Opens one SQLite connection through Qt's QSQLITE driver under a name unique in the process, then
 * works with the raw sqlite3 handle the driver exposes. The constructor ends in one of two ways: a
 * usable handle with extended result codes turned on, or the Qt connection removed again and
 * DatabaseError thrown. The destructor closes and removes the connection by the same name. run()
 * steps a Statement until it gives no more rows.
 */
#include "connection.h"

#include "core/error.h"
#include "statement.h"

#include <QAtomicInteger>
#include <QDir>
#include <QUrl>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

#include <sqlite3.h>

namespace {
QString newConnectionName()
{
    // Atomic and static, so connections made on any thread get distinct names; the first one is
    // quorvel-1.
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("quorvel-%1").arg(++counter);
}
}  // namespace

Connection::Connection(const QString &uri) : m_name(newConnectionName())
{
    {
        // The QSqlDatabase copy lives only in this block, because removeDatabase expects no copy
        // of the connection to still exist.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(uri);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            const QString message = db.lastError().text();
            // Drops this copy before removeDatabase for the same reason.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            const QString where = uri.startsWith(QLatin1String("file:"))
                ? QDir::toNativeSeparators(QUrl(uri).toLocalFile())
                : uri;
            throw DatabaseError(QStringLiteral("Cannot open %1: %2").arg(where, message));
        }
        const QVariant handle = db.driver()->handle();
        // The handle comes back as a QVariant. Its type name is checked before its data is read as
        // a sqlite3 pointer; any other type leaves m_handle null.
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_handle = *static_cast<sqlite3 *const *>(handle.constData());
    }
    if (!m_handle) {
        QSqlDatabase::removeDatabase(m_name);
        throw DatabaseError(QStringLiteral("The SQLite driver gave no connection handle"));
    }
    sqlite3_extended_result_codes(m_handle, 1);
}

Connection::~Connection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

void Connection::run(const QString &sql) const
{
    Statement statement(m_handle, sql);
    while (statement.step()) {
    }
}
