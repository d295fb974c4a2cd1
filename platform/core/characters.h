#pragma once

#include <QString>

// Lengths of text as a reader counts them: one character is what shows as one (a letter
// with its accents, an emoji made of several code points), never half of a UTF-16
// surrogate pair. Column sizes and length limits count these characters.
namespace Characters {

int count(const QString &text);
// The text cut after its first maxCount characters; the text itself when it is no longer.
QString left(const QString &text, int maxCount);

// How many columns the text takes in a fixed-width font: two for a wide character (the
// East Asian wide and full-width letters, emoji, flags), none for one that adds nothing
// of its own (a lone combining mark, an invisible format character), one for any other.
int width(const QString &text);
// The text cut after its whole characters that fit in maxWidth columns; the text itself
// when it fits.
QString leftToWidth(const QString &text, int maxWidth);

}  // namespace Characters
