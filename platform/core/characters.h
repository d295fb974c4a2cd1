#pragma once

#include <QString>

// Lengths of text as a reader counts them: one character is what shows as one (a letter
// with its accents, an emoji made of several code points), never half of a UTF-16
// surrogate pair. Column sizes and length limits count these characters.
namespace Characters {

int count(const QString &text);
// The text cut after its first maxCount characters; the text itself when it is no longer.
QString left(const QString &text, int maxCount);

}  // namespace Characters
