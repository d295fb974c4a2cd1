/*
 * Replaces a line edit's text by key presses: it selects all, then types over the selection, or
 * presses Delete when text is empty.
 */
#include "typing.h"

#include <QLineEdit>
#include <QTest>

void typeInto(QLineEdit *box, const QString &text)
{
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}
