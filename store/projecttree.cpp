#include "projecttree.h"

#include "engine/dataset.h"

#include <QHash>
#include <QTreeWidgetItem>

namespace {
constexpr int ObjectRole = Qt::UserRole;

template <class T>
QTreeWidgetItem *newNode(const DataSet &row, const char *tableName, const char *textField)
{
    auto object = TBusinessObject::Create<T>(QString::fromLatin1(tableName));
    object->LoadFromDataSet(row);
    auto *node = new QTreeWidgetItem(QStringList{row.fieldValue(QString::fromLatin1(textField)).toText()});
    node->setData(0, ObjectRole, QVariant::fromValue(TBusinessObjectPtr(object)));
    return node;
}
}  // namespace

TBusinessObjectPtr NodeObject(const QTreeWidgetItem *node)
{
    return node ? node->data(0, ObjectRole).value<TBusinessObjectPtr>() : nullptr;
}

std::shared_ptr<TProject> NodeProject(const QTreeWidgetItem *node)
{
    return std::dynamic_pointer_cast<TProject>(NodeObject(node));
}

std::shared_ptr<TClient> NodeClient(const QTreeWidgetItem *node)
{
    return std::dynamic_pointer_cast<TClient>(NodeObject(node));
}

QList<QTreeWidgetItem *> BuildProjectTree(DataSet &rows)
{
    QList<QTreeWidgetItem *> roots;
    QHash<QString, QTreeWidgetItem *> clients;
    QHash<QString, QTreeWidgetItem *> projects;
    const int projectKey = rows.requireField(QStringLiteral("PR_PK"));
    const int parentKey = rows.requireField(QStringLiteral("PR_PR"));
    const int clientKey = rows.requireField(QStringLiteral("CL_PK"));
    try {
        for (rows.first(); !rows.eof(); rows.next()) {
            const QString key = rows.value(projectKey).toText();
            const QString parent = rows.value(parentKey).toText();
            QTreeWidgetItem *under = nullptr;
            if (key == parent) {
                QTreeWidgetItem *&client = clients[rows.value(clientKey).toText()];
                if (!client) {
                    client = newNode<TClient>(rows, "Client", "CL_Name");
                    roots.append(client);
                }
                under = key.isEmpty() ? nullptr : client;
            } else {
                under = projects.value(parent);
            }
            if (under) {
                QTreeWidgetItem *project = newNode<TProject>(rows, "Project", "PR_Name");
                under->addChild(project);
                projects.insert(key, project);
            }
        }
    } catch (...) {
        qDeleteAll(roots);
        throw;
    }
    return roots;
}
