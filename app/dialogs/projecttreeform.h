#pragma once

#include "businessobject.h"

#include <QDialog>

#include <optional>

class ProjectTreeActions;
class ProjectTreeView;
class QPushButton;
class QStatusBar;

// The project picker: the modal dialog in which the user chooses a client or a project from
// the client/project tree. On OK exactly one of FClientKey and FProjectKey holds a key, and
// FSelected is the chosen node's record object (it outlives the dialog and any refill).
class TProjectTree : public QDialog {
    Q_OBJECT

public:
    explicit TProjectTree(QWidget *owner = nullptr);

    // The calling window's table; a timesheet accepts only projects.
    QString FCallerTable;
    TBusinessObjectPtr FSelected;
    QString FClientKey;
    QString FProjectKey;

    ProjectTreeView *ProjectTree;
    ProjectTreeActions *Actions;
    QPushButton *Button1;
    QPushButton *Button4;
    QStatusBar *StatusBar1;

private:
    void FormCreate();
    void SelectActionExecute();
};

// What a search picks through the picker: a client, or a project with its client (whose key
// is taken from the project), and the names its client and project boxes show.
struct TPickedSearch {
    QString ClientKey;
    QString ProjectKey;
    QString ClientName;
    QString ProjectName;
};
// Runs the picker for a search; nothing when it closed without a choice.
std::optional<TPickedSearch> PickForSearch(QWidget *Owner);
