/*
 * Builds an editor's groups and rows as layOut walks the declarations, using state that carries
 * from one call to the next: the current group and its grid column, its form made on first need,
 * the current row and the controls in it. addGroup must come before its fields, because addField
 * puts every row and memo into m_group. Each form is filed under the grid column its group starts
 * in, and alignLabels uses those lists once every field is in.
 */
#include "editorlayout.h"

#include "controls/editorfields.h"
#include "widgets/errorindicator.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int RowSpacing = 2;

// Room right of a layout's controls for their error marks.
void leaveRoomForMarks(QLayout *layout)
{
    QMargins margins = layout->contentsMargins();
    // MarkSpace is added to the right margin the layout already has, rather than replacing it.
    margins.setRight(margins.right() + ErrorIndicator::MarkSpace);
    layout->setContentsMargins(margins);
}
}  // namespace

EditorLayout::EditorLayout(QWidget *clientArea, ErrorIndicator &marks)
    : m_marks(marks), m_grid(new QGridLayout(clientArea))
{
    // No margins, so the group boxes reach the edges of the client area.
    m_grid->setContentsMargins(0, 0, 0, 0);
}

std::vector<std::unique_ptr<FieldControl>> EditorLayout::layOut(QWidget *clientArea, ErrorIndicator &marks,
                                                                const QList<GroupDeclaration> &groups)
{
    // The builder lives only for this call; the Qt layouts it makes belong to the widgets.
    EditorLayout layout(clientArea, marks);
    std::vector<std::unique_ptr<FieldControl>> controls;
    for (const GroupDeclaration &group : groups) {
        QGroupBox *box = layout.addGroup(group);
        for (const FieldDeclaration &field : group.Fields)
            layout.addField(*controls.emplace_back(FieldControl::make(field, box, group.Caption)));
    }
    layout.alignLabels();
    return controls;
}

QGroupBox *EditorLayout::addGroup(const GroupDeclaration &group)
{
    m_group = new QGroupBox(group.Caption, m_grid->parentWidget());
    // The caption alone is bold navy: a style sheet's font does not pass on to the controls.
    m_group->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; color: navy; }"));
    m_grid->addWidget(m_group, group.Place.Row, group.Place.Column, group.Place.RowSpan, group.Place.ColumnSpan);
    // The form and row are cleared so that the new group's first labelled field makes its own form
    // and starts a new row, even when it is declared SameRow.
    m_groupColumn = group.Place.Column;
    m_form = nullptr;
    m_row = nullptr;
    return m_group;
}

QFormLayout *EditorLayout::formIn(QGroupBox *group)
{
    auto *form = new QFormLayout(group);
    leaveRoomForMarks(form);
    // Rows keep their size hints, so the fixed widths set by sized are not stretched.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return form;
}

QFormLayout *EditorLayout::form()
{
    if (m_form)
        return m_form;
    // A form is made only for a labelled field, so a group that holds just a filling memo gets
    // none.
    m_form = formIn(m_group);
    // Groups are matched by the grid column they start in. Two groups placed in column 1 share one
    // entry, and so their labels later share one width.
    auto column = std::find_if(m_columns.begin(), m_columns.end(),
                               [this](const Column &column) { return column.index == m_groupColumn; });
    if (column == m_columns.end())
        column = m_columns.insert(m_columns.end(), {m_groupColumn, {}});
    column->forms.append(m_form);
    return m_form;
}

void EditorLayout::addField(const FieldControl &control)
{
    const FieldDeclaration &field = control.declaration();
    if (field.Kind == FieldKind::Memo && field.Label.isEmpty()) {
        auto *fill = new QVBoxLayout(m_group);
        // Room for the mark of a memo that must be filled in.
        if (!field.Options.Required.isEmpty())
            leaveRoomForMarks(fill);
        fill->addWidget(control.widget());
        return;
    }
    // A field starts a new row unless it is SameRow and a row of its group is already open.
    if (!field.Options.SameRow || !m_row) {
        m_row = new QHBoxLayout;
        m_row->setSpacing(RowSpacing);
        m_rowControls.clear();
        auto *label = new QLabel(field.Label, m_group);
        // A Label kind shows a value that takes no focus, so its label has no buddy.
        if (field.Kind != FieldKind::Label)
            label->setBuddy(control.widget());
        form()->addRow(label, m_row);
    }
    m_row->addWidget(control.widget());
    m_rowControls.append(control.widget());
    if (control.listButton())
        m_row->addWidget(control.listButton());
    // An error mark stands at the end of its row, clear of what sits beside its box.
    QWidget *rowEnd = control.listButton() ? control.listButton() : control.widget();
    for (const QWidget *box : std::as_const(m_rowControls))
        if (box != rowEnd)
            m_marks.setAnchor(box, rowEnd);
}

void EditorLayout::alignLabels() const
{
    for (const Column &column : m_columns) {
        QList<QWidget *> labels;
        int width = 0;
        for (QFormLayout *form : column.forms)
            for (int row = 0; row < form->rowCount(); ++row)
                if (QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole); item && item->widget()) {
                    labels.append(item->widget());
                    // With labels 60 and 85 pixels wide in one column, both get a minimum width of
                    // 85, so the boxes after them line up.
                    width = qMax(width, item->widget()->sizeHint().width());
                }
        for (QWidget *label : labels)
            label->setMinimumWidth(width);
    }
}
