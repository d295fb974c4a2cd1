/*
 * Opens a table folder on first use; later calls return the connected database unchanged. When
 * every table is required and the folder already exists, the table files are checked before
 * connecting. A failed connect is undone before the error is passed on.
 */
#include "tablefolder.h"

#include "core/error.h"
#include "engine/tablefiles.h"

#include <QDir>
#include <QFileInfo>

Database &TableFolder::open()
{
    if (m_database.isConnected())
        return m_database;
    // Checked before connecting, which makes the engine's own file in the folder.
    if (m_required == Tables::MustHoldAll && QFileInfo(m_database.directory()).isDir())
        requireAll();
    try {
        m_database.connectTables(m_tables);
    } catch (...) {
        // Disconnects whatever the failed connect left, then rethrows the same error unchanged.
        m_database.disconnect();
        throw;
    }
    return m_database;
}

void TableFolder::requireAll() const
{
    QStringList missing;
    // Every missing table is collected before throwing, so one message names them all, as
    // lower-case base names with the table file extension.
    for (const QString &table : m_tables)
        if (!TableFiles::exists(m_database.directory(), table))
            missing << TableFiles::baseName(table).toLower() + QLatin1String(TableFiles::Extension);
    if (!missing.isEmpty())
        throw DatabaseError(QStringLiteral("The folder %1 does not hold the tracker's tables (%2 missing); the tracker "
                                           "makes them when it starts with this folder as its data folder")
                                .arg(QDir::toNativeSeparators(m_database.directory()), missing.join(QStringLiteral(", "))));
}
