/*
 * Fills the open database with made-up clients, projects in three levels and timesheets, opens the
 * data module over a program folder, and builds the timesheet list query. GenerateData writes
 * every row inside one transaction through RowWriter, which resolves its column indexes once per
 * table. Clients come first, then projects that point at client keys, then timesheets that point
 * at project keys; SQL updates then copy each row's client down from its parent. OpenDataModule
 * has to run before GenerateData, because both it and RowWriter go through dmData.
 */
#include "datagenerator.h"

#include "DataModule.h"
#include "core/guid.h"
#include "globaloptions.h"
#include "pages/listtimesheetsusercontrol.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {
// Keys are made from the index, padded to six digits: 42 gives {CLIENT-000042}. This lets projects
// and timesheets refer to a row by its number alone.
QString clientKey(int i) { return QStringLiteral("{CLIENT-%1}").arg(i, 6, 10, QLatin1Char('0')); }
QString projectKey(int i) { return QStringLiteral("{PROJECT-%1}").arg(i, 6, 10, QLatin1Char('0')); }

// Appends rows to one table; its columns are looked up once, not on every row.
class RowWriter {
public:
    RowWriter(const QString &table, std::initializer_list<const char *> columns) : m_table(dmData->MainDB.name())
    {
        m_table.setTableName(table);
        m_table.open();
        for (const char *column : columns)
            m_fields.append(m_table.requireField(QString::fromLatin1(column)));
    }
    // The values must come in the order and number of the columns given to the constructor,
    // because each one is matched to m_fields by position.
    void write(std::initializer_list<Variant> values)
    {
        m_table.append();
        int i = 0;
        for (const Variant &value : values)
            m_table.setValue(m_fields.at(i++), value);
        m_table.post();
    }

private:
    Table m_table;
    QList<int> m_fields;
};
}  // namespace

void GenerateData(const DataVolume &volume)
{
    // With a fixed seed, the same volume yields the same rows on every run.
    QRandomGenerator random(42);
    dmData->MainDB.transaction([&] {
        RowWriter clients(QStringLiteral("client"), {"CL_PK", "CL_Name", "CL_DefaultRate"});
        for (int c = 0; c < volume.clients; ++c)
            clients.write({clientKey(c), QStringLiteral("Client %1").arg(random.bounded(100000)),
                           Currency::fromScaled(random.bounded(2000000))});

        RowWriter projects(QStringLiteral("project"), {"PR_PK", "PR_Name", "PR_LevelNo", "PR_PR", "PR_CL", "PR_Rate"});
        const int perLevel = volume.projects / 3;
        for (int p = 0; p < volume.projects; ++p) {
            // Take 20000 projects: perLevel is 6666, so rows 0 to 6665 are level 1, rows 6666 to
            // 13331 are level 2, and the rest are level 3, since qMin caps the index at 2. qMax
            // keeps the division valid when there are fewer than three projects.
            const int level = qMin(p / qMax(perLevel, 1), 2) + 1;
            // A sub-project's parent is one of the level above; it takes that parent's client.
            const int parent = level == 1 ? p : (level - 2) * perLevel + random.bounded(qMax(perLevel, 1));
            // Only top-level projects get a client here; the two UPDATE rounds below fill level 2
            // from level 1, then level 3 from level 2.
            const int client = level == 1 ? random.bounded(qMax(volume.clients, 1)) : -1;
            projects.write({projectKey(p), QStringLiteral("Project %1").arg(p), level, projectKey(parent),
                            client >= 0 ? Variant(clientKey(client)) : Variant::null(),
                            Currency::fromScaled(random.bounded(3000000))});
        }
        // Sub-projects belong to the client of their top-level project.
        for (int round = 0; round < 2; ++round)
            dmData->MainDB.execute(QStringLiteral(
                "UPDATE project SET PR_CL = (SELECT p.PR_CL FROM project p WHERE p.PR_PK = project.PR_PR) "
                "WHERE PR_CL IS NULL"));

        RowWriter timesheets(QStringLiteral("timesheet"),
                             {"TS_PK", "TS_StartDate", "TS_StartTime", "TS_EndDate", "TS_EndTime", "TS_TotalDuration",
                              "TS_Rate", "TS_Billable", "TS_TotalAmount", "TS_PR"});
        for (int t = 0; t < volume.timesheets; ++t) {
            const int project = random.bounded(qMax(volume.projects, 1));
            // Start days run from 46000 to 46699, and every row lasts from 0.375 to 0.5 of a day,
            // which gives a duration of 0.125.
            const double day = 46000 + random.bounded(700);
            timesheets.write({newGuidText(), Variant::dateTime(day), Variant::dateTime(0.375), Variant::dateTime(day),
                              Variant::dateTime(0.5), Variant::dateTime(0.125), Currency::fromScaled(600000), true,
                              Currency::fromScaled(1800000), projectKey(project)});
        }
        // This must come after the project updates, so that every project already has its client.
        dmData->MainDB.execute(QStringLiteral(
            "UPDATE timesheet SET TS_CL = (SELECT PR_CL FROM project WHERE PR_PK = timesheet.TS_PR)"));
    });
}

void OpenDataModule(QCoreApplication &application, const QString &programFolder)
{
    GlobalOptions = new TGlobalOptions(QDir(programFolder).filePath(QStringLiteral("quorvel")));
    TdmData::Create(&application);
}

bool EnsureDataInChild(int argc, char *argv[], const QString &programFolder, const DataVolume &volume)
{
    // The child opens its own data module and generates rows only when the timesheet table is
    // empty, so a filled folder is used as it is.
    const pid_t child = fork();
    if (child == 0) {
        QCoreApplication application(argc, argv);
        OpenDataModule(application, programFolder);
        const qint64 timesheets =
            dmData->MainDB.select(QStringLiteral("SELECT COUNT(*) FROM timesheet")).rows.first().first().toInteger();
        if (timesheets == 0) {
            std::printf("generating %d clients, %d projects, %d timesheets ...\n", volume.clients, volume.projects,
                        volume.timesheets);
            std::fflush(stdout);
            GenerateData(volume);
        }
        delete GlobalOptions;
        std::fflush(stdout);
        // _exit does not flush stdio buffers, which is why stdout is flushed just before it.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // This returns true only when the child exited normally with status 0.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ListQuery TimesheetListQuery(const QString &orderBy)
{
    ListQuery query;
    query.table = QStringLiteral("Timesheet");
    // Fields and joins come from the timesheet list page; only the ORDER BY text, such as "CL_NAME
    // ASC", varies.
    query.fields = TListTimesheets::Fields;
    query.joins = TListTimesheets::Joins;
    query.orderBy = orderBy;
    return query;
}
