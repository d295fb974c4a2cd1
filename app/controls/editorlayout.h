#pragma once

#include <QList>

#include <memory>
#include <vector>

class ErrorIndicator;
class FieldControl;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QWidget;
struct GroupDeclaration;

// Lays a record editor's declared fields out, in the look the editors share: group boxes
// with bold navy captions in a grid, each holding a form of labelled rows with room right
// of each row for an error mark, or one memo that fills it. The labels of the groups that
// start in the same column of the grid share one width, so their boxes line up.
class EditorLayout {
public:
    // Makes the controls of the declared groups inside clientArea, their error marks shown
    // by marks, and lays them out; returns them in the order they are declared. Throws
    // Error as FieldControl::make does.
    static std::vector<std::unique_ptr<FieldControl>> layOut(QWidget *clientArea, ErrorIndicator &marks,
                                                             const QList<GroupDeclaration> &groups);

    // A form of labelled rows filling group, with room right of each row for an error mark;
    // the rows keep their own width.
    static QFormLayout *formIn(QGroupBox *group);

private:
    EditorLayout(QWidget *clientArea, ErrorIndicator &marks);

    // A group box, placed in the grid; the fields added next go into it.
    QGroupBox *addGroup(const GroupDeclaration &group);
    // The control with its label as the next row of the current group, or beside the
    // field before it; a memo without a label fills the group.
    void addField(const FieldControl &control);
    // Once every field is in: gives the labels of the groups that start in one column of
    // the grid one width.
    void alignLabels() const;

    struct Column {
        int index;
        QList<QFormLayout *> forms;
    };

    QFormLayout *form();

    ErrorIndicator &m_marks;
    QGridLayout *m_grid;
    QGroupBox *m_group = nullptr;
    int m_groupColumn = 0;
    QFormLayout *m_form = nullptr;
    QHBoxLayout *m_row = nullptr;
    QList<QWidget *> m_rowControls;
    QList<Column> m_columns;
};
