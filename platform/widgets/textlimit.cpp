#include "textlimit.h"

namespace {
// The start of the character that ends just before position.
qsizetype characterBefore(const QString &text, qsizetype position)
{
    --position;
    if (position > 0 && text.at(position).isLowSurrogate() && text.at(position - 1).isHighSurrogate())
        --position;
    return position;
}
}  // namespace

TextLengthLimit::TextLengthLimit(QObject *parent) : QValidator(parent) {}

void TextLengthLimit::setMaximum(int characters)
{
    m_maximum = qMax(0, characters);
}

qsizetype TextLengthLimit::characterCount(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++count;
    return count;
}

QValidator::State TextLengthLimit::validate(QString &input, int &pos) const
{
    if (m_maximum <= 0)
        return Acceptable;
    qsizetype excess = characterCount(input) - m_maximum;
    if (excess <= 0)
        return Acceptable;
    qsizetype end = qBound(qsizetype(0), qsizetype(pos), input.size());
    // A cursor between the halves of a character stands after it.
    if (end > 0 && end < input.size() && input.at(end - 1).isHighSurrogate() && input.at(end).isLowSurrogate())
        ++end;
    qsizetype start = end;
    for (; excess > 0 && start > 0; --excess)
        start = characterBefore(input, start);
    input.remove(start, end - start);
    pos = int(start);
    // Text set as a whole, the cursor at its start: what is too much goes at its end.
    qsizetype cut = input.size();
    for (; excess > 0 && cut > 0; --excess)
        cut = characterBefore(input, cut);
    input.truncate(cut);
    pos = qMin(pos, int(input.size()));
    return Acceptable;
}
