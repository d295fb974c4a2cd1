#pragma once

#include "Main.h"
#include "engine/resultset.h"
#include "seams/folderchooser.h"
#include "seams/prompter.h"
#include "tempfolder.h"
#include "scriptedchoosers.h"
#include "scriptedprompter.h"

#include <QStringList>

// A previous-version folder and a tracker data folder for one conversion test, and the
// converter's window pointed at them. Source tables are SQLite files made with plain SQL,
// as any SQLite tool makes them; the destination holds the tracker's five tables once
// createDestinationTables() has run. Message boxes and folder dialogs are scripted.
class ConvertFixture {
public:
    explicit ConvertFixture(const QString &sourceName = QStringLiteral("old data"),
                            const QString &destinationName = QStringLiteral("Data"));
    ~ConvertFixture();

    QString source() const { return m_source; }
    QString destination() const { return m_destination; }
    // Another folder beside the two, made at once.
    QString newFolder(const QString &name) const { return m_root.folder(name); }

    // Every previous-version table, empty, with its usual columns.
    void createSourceTables();
    // Runs SQL on the source table file of that name (made when missing).
    void sourceSql(const QString &file, const QString &sql);
    void createDestinationTables(const QString &folder = QString());

    // Clicks Convert; returns the lines of the log afterwards.
    QStringList convert();
    QStringList logLines() const;

    ResultSet destinationRows(const QString &table, const QString &orderBy = QString(), const QString &folder = QString()) const;

    ScriptedPrompter prompter;
    ScriptedFolderChooser folderDialogs;
    TMainForm window;

private:
    TempFolder m_root;
    QString m_source;
    QString m_destination;
};
