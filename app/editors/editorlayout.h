#pragma once

#include <QList>

class QFormLayout;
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
// A plain text box of that width with its label, as the next row of form.
QLineEdit *addBox(QFormLayout *form, const QString &label, int width, const QString &hint);
// Gives the labels of forms stacked one above the other one width, so their boxes line up.
void alignLabels(const QList<QFormLayout *> &forms);
// The notes memo filling group: fixed-pitch bold text, a vertical scroll bar, Tab moving on.
QPlainTextEdit *notesMemoIn(QGroupBox *group);
// Tab moves through widgets in the order given.
void chainTabOrder(const QList<QWidget *> &widgets);

}  // namespace EditorLayout
