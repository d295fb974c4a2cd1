#include "datagenerator.h"

#include "DataModule.h"
#include "core/guid.h"

#include <QRandomGenerator>

namespace {
QString clientKey(int i) { return QStringLiteral("{CLIENT-%1}").arg(i, 6, 10, QLatin1Char('0')); }
QString projectKey(int i) { return QStringLiteral("{PROJECT-%1}").arg(i, 6, 10, QLatin1Char('0')); }

void insert(Table &table, const QList<QPair<const char *, Variant>> &values)
{
    table.append();
    for (const auto &value : values)
        table.setValue(QString::fromLatin1(value.first), value.second);
    table.post();
}
}  // namespace

void GenerateData(const DataVolume &volume)
{
    QRandomGenerator random(42);
    dmData->MainDB.transaction([&] {
        Table clients(dmData->MainDB.name());
        clients.setTableName(QStringLiteral("client"));
        clients.open();
        for (int c = 0; c < volume.clients; ++c)
            insert(clients, {{"CL_PK", clientKey(c)},
                             {"CL_Name", QStringLiteral("Client %1").arg(random.bounded(100000))},
                             {"CL_DefaultRate", Currency::fromScaled(random.bounded(2000000))}});

        Table projects(dmData->MainDB.name());
        projects.setTableName(QStringLiteral("project"));
        projects.open();
        const int perLevel = volume.projects / 3;
        for (int p = 0; p < volume.projects; ++p) {
            const int level = qMin(p / qMax(perLevel, 1), 2) + 1;
            // A sub-project's parent is one of the level above; it takes that parent's client.
            const int parent = level == 1 ? p : (level - 2) * perLevel + random.bounded(qMax(perLevel, 1));
            const int client = level == 1 ? random.bounded(qMax(volume.clients, 1)) : -1;
            insert(projects, {{"PR_PK", projectKey(p)},
                              {"PR_Name", QStringLiteral("Project %1").arg(p)},
                              {"PR_LevelNo", level},
                              {"PR_PR", projectKey(parent)},
                              {"PR_CL", client >= 0 ? Variant(clientKey(client)) : Variant::null()},
                              {"PR_Rate", Currency::fromScaled(random.bounded(3000000))}});
        }
        // Sub-projects belong to the client of their top-level project.
        for (int round = 0; round < 2; ++round)
            dmData->MainDB.execute(QStringLiteral(
                "UPDATE project SET PR_CL = (SELECT p.PR_CL FROM project p WHERE p.PR_PK = project.PR_PR) "
                "WHERE PR_CL IS NULL"));

        Table timesheets(dmData->MainDB.name());
        timesheets.setTableName(QStringLiteral("timesheet"));
        timesheets.open();
        for (int t = 0; t < volume.timesheets; ++t) {
            const int project = random.bounded(qMax(volume.projects, 1));
            const double day = 46000 + random.bounded(700);
            insert(timesheets, {{"TS_PK", newGuidText()},
                                {"TS_StartDate", Variant::dateTime(day)},
                                {"TS_StartTime", Variant::dateTime(0.375)},
                                {"TS_EndDate", Variant::dateTime(day)},
                                {"TS_EndTime", Variant::dateTime(0.5)},
                                {"TS_TotalDuration", Variant::dateTime(0.125)},
                                {"TS_Rate", Currency::fromScaled(600000)},
                                {"TS_Billable", true},
                                {"TS_TotalAmount", Currency::fromScaled(1800000)},
                                {"TS_PR", projectKey(project)}});
        }
        dmData->MainDB.execute(QStringLiteral(
            "UPDATE timesheet SET TS_CL = (SELECT PR_CL FROM project WHERE PR_PK = timesheet.TS_PR)"));
    });
}
