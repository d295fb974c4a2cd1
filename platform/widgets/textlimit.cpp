#include "textlimit.h"

#include "core/characters.h"

#include <QTextBoundaryFinder>

TextLengthLimit::TextLengthLimit(QObject *parent) : QValidator(parent) {}

void TextLengthLimit::setMaximum(int characters)
{
    m_maximum = qMax(0, characters);
}

QValidator::State TextLengthLimit::validate(QString &input, int &pos) const
{
    if (m_maximum <= 0)
        return Acceptable;
    int excess = Characters::count(input) - m_maximum;
    if (excess <= 0)
        return Acceptable;
    // What went in last stands just before the cursor: whole characters go from there.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, input);
    finder.setPosition(qBound(0, pos, int(input.size())));
    if (!finder.isAtBoundary())
        finder.toNextBoundary();
    const qsizetype end = finder.position();
    qsizetype start = end;
    for (; excess > 0; --excess) {
        const qsizetype previous = finder.toPreviousBoundary();
        if (previous < 0)
            break;
        start = previous;
    }
    input.remove(start, end - start);
    // Text set as a whole, the cursor at its start: what is too much goes at its end.
    if (excess > 0)
        input = Characters::left(input, m_maximum);
    pos = int(qMin(start, input.size()));
    return Acceptable;
}
