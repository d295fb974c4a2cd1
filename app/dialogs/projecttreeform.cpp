/*
 * Builds a modal picker around a client/project tree, fills the tree from the data module and
 * turns the user's choice into a key. The Select action, reached from the popup menu or the
 * default button, reads the selected node: a top-level node sets FClientKey, and a child node sets
 * FProjectKey. PickForSearch runs the picker and copies the keys and the names from the chosen
 * record into a TPickedSearch.
 */
#include "projecttreeform.h"

#include "DataModule.h"
#include "controls/projecttreeview.h"
#include "controls/treeactions.h"
#include "gui/errorguard.h"
#include "gui/help.h"
#include "helptopics.h"
#include "projecttree.h"
#include "seams/modalrunner.h"
#include "seams/prompter.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

TProjectTree::TProjectTree(QWidget *owner)
    : QDialog(owner), ProjectTree(new ProjectTreeView), Actions(new ProjectTreeActions(ProjectTree, this)),
      Button1(new QPushButton), Button4(new QPushButton(QStringLiteral("&Cancel"))), StatusBar1(new QStatusBar)
{
    setWindowTitle(QStringLiteral("Select Project"));
    ::addActions(ProjectTree->PopUp(), {Actions->SelectAction, nullptr, Actions->ExpandSelection, Actions->ExpandAll,
                                      nullptr, Actions->CollapseSelection, Actions->CollapseAll, nullptr,
                                      Actions->RefreshTreeAction});
    connectGuarded(Actions->SelectAction, &QAction::triggered, this, [this] { SelectActionExecute(); });

    Button1->setText(Actions->SelectAction->text());
    Button1->setDefault(true);
    Button1->setStatusTip(QStringLiteral("Choose the selected client or project."));
    // The button only triggers the action, so the button and the popup menu item both end in
    // SelectActionExecute.
    connect(Button1, &QPushButton::clicked, Actions->SelectAction, &QAction::trigger);
    Button4->setStatusTip(QStringLiteral("Close without choosing."));
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(Button1, QDialogButtonBox::AcceptRole);
    buttons->addButton(Button4, QDialogButtonBox::RejectRole);
    StatusBar1->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ProjectTree, 1);
    layout->addWidget(buttons);
    layout->addWidget(StatusBar1);
    layout->setContentsMargins(8, 8, 8, 0);
    resize(360, 420);
    // Locks the dialog at the 360 by 420 just set, so it cannot be resized.
    setFixedSize(size());
    FormCreate();
}

void TProjectTree::FormCreate()
{
    dmData->LoadProjectTree(ProjectTree);
    setHelpContext(this, HelpTopic::ProjectPicker);
}

void TProjectTree::SelectActionExecute()
{
    const QTreeWidgetItem *node = selectedNode(ProjectTree);
    // With no selection nothing happens and the dialog stays open.
    if (!node)
        return;
    // Both keys are cleared first, so after accept only the one set below holds a key.
    FClientKey.clear();
    FProjectKey.clear();
    // FSelected is set before the timesheet check, so a refused client still leaves FSelected on
    // it; callers read it only after accept.
    FSelected = NodeObject(node);
    if (!node->parent()) {
        // Table names match without regard to case everywhere, so does the caller's.
        if (FCallerTable.compare(QLatin1String("Timesheet"), Qt::CaseInsensitive) == 0) {
            // The dialog stays open for another choice.
            Prompter::warning(QStringLiteral("Please select a project."));
            return;
        }
        FClientKey = FSelected->FKeyValue;
    } else {
        FProjectKey = FSelected->FKeyValue;
    }
    accept();
}

namespace {
// A missing attribute gives an empty string rather than a null access.
QString textOf(const TAttribute *attribute)
{
    return attribute ? attribute->Value.toText() : QString();
}
}  // namespace

std::optional<TPickedSearch> PickForSearch(QWidget *Owner)
{
    TProjectTree picker(Owner);
    if (ModalRunner::exec(picker) != QDialog::Accepted)
        return std::nullopt;
    TPickedSearch picked{picker.FClientKey, picker.FProjectKey, QString(), QString()};
    // A project was chosen. FClientKey is empty in that case, so the client key comes from the
    // project's PR_CL instead.
    if (!picked.ProjectKey.isEmpty()) {
        // If the record is not a TProject, the cast gives null and all three fields stay empty.
        const auto project = std::dynamic_pointer_cast<TProject>(picker.FSelected);
        picked.ClientKey = project ? textOf(project->PR_CL) : QString();
        picked.ProjectName = project ? textOf(project->PR_Name) : QString();
        picked.ClientName = project ? textOf(project->CL_Name) : QString();
    } else {
        const auto client = std::dynamic_pointer_cast<TClient>(picker.FSelected);
        picked.ClientName = client ? textOf(client->CL_Name) : QString();
    }
    return picked;
}
