#include "projecttree.h"

#include "engine/dataset.h"

#include <QHash>
#include <QTreeWidgetItem>

#include <functional>
#include <vector>

namespace {

// How the record object of one kind of node is made from its row: the result column each
// attribute takes its value from, resolved once per fill rather than by name on every row.
class NodeRecipe {
public:
    template <class T>
    static std::shared_ptr<const NodeRecipe> For(const char *tableName, const DataSet &rows)
    {
        const QString table = QString::fromLatin1(tableName);
        return std::make_shared<const NodeRecipe>([table] { return TBusinessObject::Create<T>(table); }, rows);
    }

    NodeRecipe(std::function<TBusinessObjectPtr()> create, const DataSet &rows) : m_create(std::move(create))
    {
        const TBusinessObjectPtr prototype = m_create();
        for (const auto &attribute : prototype->FAttributes)
            m_columns.push_back(rows.requireField(attribute->Name));
        const int keyColumn = rows.requireField(prototype->FKeyField);
        const auto key = std::find(m_columns.begin(), m_columns.end(), keyColumn);
        m_keyValue = int(key - m_columns.begin());
        if (key == m_columns.end())
            m_columns.push_back(keyColumn);
    }

    // The values of the current row the object takes.
    std::unique_ptr<Variant[]> Take(const DataSet &rows) const
    {
        auto values = std::make_unique<Variant[]>(m_columns.size());
        for (size_t i = 0; i < m_columns.size(); ++i)
            values[i] = rows.value(m_columns[i]);
        return values;
    }

    // The object, as LoadFromDataSet would have loaded it from the row Take() read.
    TBusinessObjectPtr Make(Variant *values) const
    {
        TBusinessObjectPtr object = m_create();
        for (int i = 0; i < object->FAttributes.Count(); ++i)
            object->FAttributes[i]->Value = std::move(values[i]);
        object->FKeyValue = object->FAttributes.Count() > m_keyValue ? object->FAttributes[m_keyValue]->Value.toText()
                                                                      : values[m_keyValue].toText();
        return object;
    }

private:
    std::function<TBusinessObjectPtr()> m_create;
    std::vector<int> m_columns;  // one per attribute, in the object's order; then the key's, unless among them
    int m_keyValue = 0;          // the value FKeyValue is taken from
};

// A node of the tree. Its record object is made when it is first asked for: until then the
// node keeps only the row's values, a fraction of the memory of an object whose every
// attribute is an object of its own, and a fill is not held up making objects nobody reads.
class ProjectTreeNode : public QTreeWidgetItem {
public:
    static constexpr int NodeType = QTreeWidgetItem::UserType + 1;

    ProjectTreeNode(const QString &text, std::shared_ptr<const NodeRecipe> recipe, std::unique_ptr<Variant[]> values)
        : QTreeWidgetItem(NodeType), m_recipe(std::move(recipe)), m_values(std::move(values))
    {
        setText(0, text);
    }

    const TBusinessObjectPtr &Object() const
    {
        if (!m_object) {
            m_object = m_recipe->Make(m_values.get());
            m_values.reset();
            m_recipe.reset();
        }
        return m_object;
    }

private:
    mutable std::shared_ptr<const NodeRecipe> m_recipe;
    mutable std::unique_ptr<Variant[]> m_values;
    mutable TBusinessObjectPtr m_object;
};

}  // namespace

TBusinessObjectPtr NodeObject(const QTreeWidgetItem *node)
{
    if (!node || node->type() != ProjectTreeNode::NodeType)
        return nullptr;
    return static_cast<const ProjectTreeNode *>(node)->Object();
}

std::shared_ptr<TProject> NodeProject(const QTreeWidgetItem *node)
{
    return std::dynamic_pointer_cast<TProject>(NodeObject(node));
}

QList<QTreeWidgetItem *> BuildProjectTree(DataSet &rows)
{
    const int projectKey = rows.requireField(QStringLiteral("PR_PK"));
    const int parentKey = rows.requireField(QStringLiteral("PR_PR"));
    const int clientKey = rows.requireField(QStringLiteral("CL_PK"));
    const int clientName = rows.requireField(QStringLiteral("CL_Name"));
    const int projectName = rows.requireField(QStringLiteral("PR_Name"));
    const auto clientRecipe = NodeRecipe::For<TClient>("Client", rows);
    const auto projectRecipe = NodeRecipe::For<TProject>("Project", rows);
    const auto newNode = [&rows](int textColumn, const std::shared_ptr<const NodeRecipe> &recipe) {
        return new ProjectTreeNode(rows.value(textColumn).toText(), recipe, recipe->Take(rows));
    };

    QList<QTreeWidgetItem *> roots;
    QHash<QString, QTreeWidgetItem *> clients;
    QHash<QString, QTreeWidgetItem *> projects;
    projects.reserve(rows.recordCount());
    try {
        for (rows.first(); !rows.eof(); rows.next()) {
            const QString key = rows.value(projectKey).toText();
            const QString parent = rows.value(parentKey).toText();
            QTreeWidgetItem *under = nullptr;
            if (key == parent) {
                QTreeWidgetItem *&client = clients[rows.value(clientKey).toText()];
                if (!client) {
                    client = newNode(clientName, clientRecipe);
                    roots.append(client);
                }
                under = key.isEmpty() ? nullptr : client;
            } else {
                under = projects.value(parent);
            }
            if (under) {
                QTreeWidgetItem *project = newNode(projectName, projectRecipe);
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
