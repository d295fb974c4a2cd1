#pragma once

#include <QList>
#include <QString>

class Database;

// The projects below a project, at any depth, found by following the parent keys (PR_PR)
// of the project table downwards. A project directly under its client is its own parent,
// so it is nobody's sub-project; damaged data whose parent keys run in a circle is
// followed round only once.
struct TSubProject {
    QString Key;
    int Depth;  // 1 for a child of the project, 2 for a grandchild, ...
};
QList<TSubProject> SubProjectsOf(const Database &DB, const QString &ProjectKey);

// Gives every sub-project of the project the client ClientKey and the level LevelNo plus
// its depth below the project: the branch follows a project placed under another client
// or at another level, so each of its projects still comes after its parent in the tree.
void MoveSubProjects(const Database &DB, const QString &ProjectKey, const QString &ClientKey, int LevelNo);
