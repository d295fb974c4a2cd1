#include "characters.h"

#include <QTextBoundaryFinder>

namespace Characters {

int count(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int characters = 0;
    while (finder.toNextBoundary() >= 0)
        ++characters;
    return characters;
}

QString left(const QString &text, int maxCount)
{
    // Every character takes at least one UTF-16 unit: a text no longer in units is no
    // longer in characters, which spares the common case the boundary search.
    if (text.size() <= maxCount)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (int characters = 0; characters < maxCount; ++characters)
        if (finder.toNextBoundary() < 0)
            return text;
    return text.left(finder.position());
}

}  // namespace Characters
