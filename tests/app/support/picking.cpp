/*
 * Scripts the project picker. The queued handler either clicks Button4 for CancelPick, or makes
 * the one node with the given text current and clicks Button1.
 */
#include "picking.h"

#include "controls/projecttreeview.h"
#include "dialogs/projecttreeform.h"
#include "seams/modalrunner.h"
#include "scriptedmodalrunner.h"

#include <QPushButton>

const QString CancelPick = QStringLiteral("-");

void queuePick(ScriptedModalRunner &dialogs, const QString &node)
{
    dialogs.queue(QStringLiteral("TProjectTree"), [node](QDialog &dialog) {
        auto &picker = static_cast<TProjectTree &>(dialog);
        if (node == CancelPick) {
            picker.Button4->click();
            return int(QDialog::Rejected);
        }
        const QList<QTreeWidgetItem *> found = picker.ProjectTree->findItems(node, Qt::MatchExactly | Qt::MatchRecursive);
        // qFatal ends the whole test run, not just the current test, when the text matches no node
        // or several.
        if (found.size() != 1)
            qFatal("no single node %s", qPrintable(node));
        picker.ProjectTree->setCurrentItem(found.first());
        picker.Button1->click();
        return int(QDialog::Rejected);
    });
}
