#pragma once

#include <QString>

class QLineEdit;

// Replaces a box's text by typing, as a user does: select all, then type (or delete).
void typeInto(QLineEdit *box, const QString &text);
