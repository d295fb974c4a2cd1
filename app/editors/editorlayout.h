#pragma once

#include "widgets/hints.h"

#include <QFormLayout>
#include <QList>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QString;
class QWidget;

// The look the record editors share: their controls sit in group boxes with bold navy
// captions, as forms of labelled boxes with room right of each box for its error mark.
namespace EditorLayout {

QGroupBox *captionedGroup(const QString &caption, QWidget *parent);
QFormLayout *formIn(QGroupBox *group);
// A box of that width and hint with its label, as the next row of form.
template <class Box>
Box *addRow(QFormLayout *form, const QString &label, int width, const QString &hint)
{
    auto *box = new Box(form->parentWidget());
    box->setFixedWidth(width);
    setHint(box, hint);
    form->addRow(label, box);
    return box;
}
// A plain text box, as addRow.
QLineEdit *addBox(QFormLayout *form, const QString &label, int width, const QString &hint);
// Gives the labels of forms stacked one above the other one width, so their boxes line up.
void alignLabels(const QList<QFormLayout *> &forms);
// The notes memo filling group: fixed-pitch bold text, a vertical scroll bar, Tab moving on.
QPlainTextEdit *notesMemoIn(QGroupBox *group);
// Tab moves through widgets in the order given.
void chainTabOrder(const QList<QWidget *> &widgets);

}  // namespace EditorLayout
