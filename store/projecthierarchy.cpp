/*
 * Finds every project below a project by loading the key and parent key of all projects into one
 * map from parent to children, then walking that map breadth first. MoveSubProjects uses the depth
 * each project gets on this walk to give it a client and a level.
 */
#include "projecthierarchy.h"

#include "engine/database.h"

#include <QMultiHash>
#include <QSet>

QList<TSubProject> SubProjectsOf(const Database &DB, const QString &ProjectKey)
{
    QMultiHash<QString, QString> children;
    const ResultSet rows = DB.select(QStringLiteral("SELECT PR_PK, PR_PR FROM project"));
    for (const QList<Variant> &row : rows.rows) {
        const QString key = row.at(0).toText();
        const QString parent = row.at(1).toText();
        // A row whose key equals its parent is a top-level project, so it is left out of the map
        // and never turns up as anyone's child.
        if (key != parent)
            children.insert(parent, key);
    }
    QList<TSubProject> found;
    // The start project counts as seen from the outset, so a circle that leads back to it stops
    // there instead of listing it among its own descendants.
    QSet<QString> seen{ProjectKey};
    const auto addChildrenOf = [&](const QString &parent, int depth) {
        for (const QString &key : children.values(parent))
            if (!seen.contains(key)) {
                seen.insert(key);
                found.append({key, depth});
            }
    };
    addChildrenOf(ProjectKey, 1);
    // Breadth first: what was found is also the queue of projects whose children come next.
    for (qsizetype next = 0; next < found.size(); ++next) {
        const TSubProject parent = found.at(next);
        addChildrenOf(parent.Key, parent.Depth + 1);
    }
    return found;
}

void MoveSubProjects(const Database &DB, const QString &ProjectKey, const QString &ClientKey, int LevelNo)
{
    // Example: with LevelNo 2, a child gets level 3 and a grandchild gets level 4. There is one
    // UPDATE per sub-project, in breadth-first order.
    for (const TSubProject &sub : SubProjectsOf(DB, ProjectKey))
        DB.execute(QStringLiteral("UPDATE project SET PR_CL = :PR_CL, PR_LevelNo = :PR_LevelNo WHERE PR_PK = :PR_PK"),
                   {{QStringLiteral("PR_CL"), ClientKey},
                    {QStringLiteral("PR_LevelNo"), LevelNo + sub.Depth},
                    {QStringLiteral("PR_PK"), sub.Key}});
}
