// A second program on a program folder, for tests that need one running beside them:
//
//     storechild start <program folder>
//         reads its settings, prints "ready" and waits for a line on its input; then makes
//         its data module as the tracker does at start-up (missing tables made); prints
//         what start-up reported and exits 1 when it reported anything or when it does not
//         reach all five tables.
//     storechild write <program folder> <microseconds>
//         starts up, then writes one client with its projects per transaction, again and
//         again, printing each client's key once its transaction is committed; it kills
//         itself (SIGKILL) the given time after start-up, wherever it is. It deletes
//         journals slowly (see deleteJournalsSlowly).

#include "DataModule.h"
#include "core/error.h"
#include "globaloptions.h"
#include "killself.h"

#include <QCoreApplication>
#include <QDir>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

namespace {
void readSettings(const QString &programFolder)
{
    GlobalOptions = new TGlobalOptions(QDir(programFolder).filePath(QStringLiteral("quorvel")));
}

void startTogether()
{
    std::cout << "ready" << std::endl;
    std::string go;
    std::getline(std::cin, go);
    TdmData::Create(qApp);
    const QStringList tables = dmData->MainDB.tableNames();
    if (tables.size() != 5)
        throw Error(QStringLiteral("start-up reached the tables %1 only").arg(tables.join(QStringLiteral(", "))));
}


// Client n holds in CL_Code how many projects its transaction wrote, so a reader can tell
// a whole transaction from a torn one.
void writeClientWithProjects(Table &clients, Table &projects, int n)
{
    const QString key = QStringLiteral("{CLIENT-%1}").arg(n, 6, 10, QLatin1Char('0'));
    const int projectCount = 1 + n % 7;
    const QString notes = QString(1000 + 500 * (n % 5), QLatin1Char('a' + n % 26));
    dmData->MainDB.transaction([&] {
        clients.append();
        clients.setValue(QStringLiteral("CL_PK"), key);
        clients.setValue(QStringLiteral("CL_Name"), QStringLiteral("Client %1").arg(n));
        clients.setValue(QStringLiteral("CL_Code"), QString::number(projectCount));
        clients.post();
        for (int p = 0; p < projectCount; ++p) {
            projects.append();
            projects.setValue(QStringLiteral("PR_PK"), QStringLiteral("{PROJECT-%1-%2}").arg(n).arg(p));
            projects.setValue(QStringLiteral("PR_Name"), QStringLiteral("Project %1").arg(p));
            projects.setValue(QStringLiteral("PR_CL"), key);
            projects.setValue(QStringLiteral("PR_Notes"), notes);
            projects.post();
        }
    });
    std::cout << key.toStdString() << std::endl;
}

// Deleting a journal is where SQLite commits a file; this process deletes journals slowly,
// as a slow disk would, so that a kill falls often between the commits of two files, where
// a transaction over both tears unless they commit as one.
sqlite3_vfs *systemVfs = nullptr;
sqlite3_vfs slowDeletingVfs;

int deleteSlowly(sqlite3_vfs *, const char *name, int syncFolder)
{
    const int result = systemVfs->xDelete(systemVfs, name, syncFolder);
    if (std::string_view(name).ends_with("-journal"))
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    return result;
}

void deleteJournalsSlowly()
{
    systemVfs = sqlite3_vfs_find(nullptr);
    slowDeletingVfs = *systemVfs;
    slowDeletingVfs.zName = "slow-journal-delete";
    slowDeletingVfs.xDelete = deleteSlowly;
    sqlite3_vfs_register(&slowDeletingVfs, 1);
}

[[noreturn]] void writeUntilKilled(qint64 microseconds)
{
    Table clients(dmData->MainDB.name());
    clients.setTableName(QStringLiteral("client"));
    clients.open();
    Table projects(dmData->MainDB.name());
    projects.setTableName(QStringLiteral("project"));
    projects.open();
    int n = int(dmData->MainDB.select(QStringLiteral("SELECT COUNT(*) FROM client")).rows.first().first().toInteger());
    killSelfAfter(microseconds);
    for (;;)
        writeClientWithProjects(clients, projects, ++n);
}
}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: storechild start|write <program folder> [microseconds]\n");
        return 2;
    }
    try {
        readSettings(arguments[2]);
        if (arguments[1] == QLatin1String("start")) {
            startTogether();
        } else {
            deleteJournalsSlowly();
            TdmData::Create(qApp);
            writeUntilKilled(arguments.value(3).toLongLong());
        }
    } catch (const Error &e) {
        std::printf("%s\n", e.what());
        delete GlobalOptions;
        return 1;
    }
    delete GlobalOptions;
    return 0;
}
