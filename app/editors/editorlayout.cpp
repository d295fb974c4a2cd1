/*
 * Builds the shared pieces of the editors' layout: captioned group boxes holding form layouts,
 * label alignment across stacked forms, the notes memo and a tab chain. Each widget is created
 * with a parent group or added to a layout, so Qt's parent ownership deletes it along with its
 * group.
 */
#include "editorlayout.h"

#include "widgets/errorindicator.h"
#include "widgets/hints.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace EditorLayout {

QGroupBox *captionedGroup(const QString &caption, QWidget *parent)
{
    auto *group = new QGroupBox(caption, parent);
    // The caption alone is bold navy: a style sheet's font does not pass on to the controls.
    group->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; color: navy; }"));
    return group;
}

QFormLayout *formIn(QGroupBox *group)
{
    auto *form = new QFormLayout(group);
    QMargins margins = form->contentsMargins();
    // The extra right margin leaves room for the ErrorIndicator's mark beside each box.
    margins.setRight(margins.right() + ErrorIndicator::MarkSpace);
    form->setContentsMargins(margins);
    // Boxes keep the fixed widths that addRow gives them instead of stretching to the group's
    // width.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return form;
}

QLineEdit *addBox(QFormLayout *form, const QString &label, int width, const QString &hint)
{
    return addRow<QLineEdit>(form, label, width, hint);
}

void alignLabels(const QList<QFormLayout *> &forms)
{
    QList<QWidget *> labels;
    int width = 0;
    for (QFormLayout *form : forms)
        for (int row = 0; row < form->rowCount(); ++row)
            if (QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole); item && item->widget()) {
                labels.append(item->widget());
                width = qMax(width, item->widget()->sizeHint().width());
            }
    for (QWidget *label : labels)
        label->setMinimumWidth(width);
}

QPlainTextEdit *notesMemoIn(QGroupBox *group)
{
    auto *memo = new QPlainTextEdit(group);
    QFont font(QStringLiteral("Courier New"), 9, QFont::Bold);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    memo->setFont(font);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus instead of typing a tab character, so the memo takes part in the chained
    // tab order.
    memo->setTabChangesFocus(true);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(memo);
    return memo;
}

void chainTabOrder(const QList<QWidget *> &widgets)
{
    // The loop starts at 1 and pairs each widget with the one before it, so a list of fewer than
    // two widgets sets nothing.
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

}  // namespace EditorLayout
