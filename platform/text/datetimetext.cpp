#include "datetimetext.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace DateTimeText {

namespace {

// One piece of a QLocale format string: a field ("yy", "AP", "t") or literal text (one
// character, or a quoted part kept with its quotes).
struct Piece {
    QString text;
    bool field = false;

    bool isField(QStringView letters) const { return field && letters.contains(text.at(0)); }
    bool isBlank() const { return !field && text.size() == 1 && text.at(0).isSpace(); }
};

using Pieces = QList<Piece>;

// The index just past the quoted part that starts at from; two quotes in a row stand for one.
qsizetype quotedEnd(const QString &format, qsizetype from)
{
    qsizetype i = from + 1;
    while (i < format.size()) {
        if (format.at(i) != u'\'')
            ++i;
        else if (i + 1 < format.size() && format.at(i + 1) == u'\'')
            i += 2;
        else
            return i + 1;
    }
    return i;
}

qsizetype fieldEnd(const QString &format, qsizetype from)
{
    const QChar letter = format.at(from);
    qsizetype i = from + 1;
    if (letter == u'a' || letter == u'A') {  // the morning/afternoon marker: "AP", "ap", "A", "a"
        const bool withP = i < format.size() && (format.at(i) == u'p' || format.at(i) == u'P');
        return withP ? i + 1 : i;
    }
    while (i < format.size() && format.at(i) == letter)
        ++i;
    return i;
}

Pieces split(const QString &format)
{
    Pieces pieces;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        const bool field = c.isLetter() && c.unicode() < 0x80;
        const qsizetype end = c == u'\'' ? quotedEnd(format, i) : field ? fieldEnd(format, i) : i + 1;
        pieces.append({format.mid(i, end - i), field});
        i = end;
    }
    return pieces;
}

QString join(const Pieces &pieces)
{
    QString format;
    for (const Piece &piece : pieces)
        format += piece.text;
    return format;
}

bool encloses(const Piece &open, const Piece &close)
{
    if (open.field || close.field)
        return false;
    return (open.text == u"(" && close.text == u")") || (open.text == u"[" && close.text == u"]");
}

// Removes the piece at index together with the brackets right around it and the blanks
// that set it apart: those before it, or those after it when none come before.
void dropPiece(Pieces &pieces, qsizetype index)
{
    pieces.removeAt(index);
    if (index > 0 && index < pieces.size() && encloses(pieces[index - 1], pieces[index])) {
        pieces.removeAt(index);
        pieces.removeAt(--index);
    }
    qsizetype first = index;
    while (first > 0 && pieces[first - 1].isBlank())
        --first;
    if (first < index)
        pieces.remove(first, index - first);
    else
        while (index < pieces.size() && pieces[index].isBlank())
            pieces.removeAt(index);
}

Pieces withoutFields(Pieces pieces, QStringView letters)
{
    const auto isDropped = [letters](const Piece &piece) { return piece.isField(letters); };
    for (auto it = std::find_if(pieces.cbegin(), pieces.cend(), isDropped); it != pieces.cend();
         it = std::find_if(pieces.cbegin(), pieces.cend(), isDropped))
        dropPiece(pieces, it - pieces.cbegin());
    return pieces;
}

Pieces shortDatePieces(const QLocale &locale)
{
    Pieces pieces = split(locale.dateFormat(QLocale::ShortFormat));
    for (Piece &piece : pieces)
        if (piece.isField(u"y"))
            piece.text = QStringLiteral("yyyy");
    return pieces;
}

Pieces timePieces(const QLocale &locale, QLocale::FormatType type)
{
    return withoutFields(split(locale.timeFormat(type)), u"t");
}

// A format to read with: a field padded to two digits also takes one ("dd" reads "5"), and
// every run of blanks is one plain blank, as in the text read.
QString readingFormat(Pieces pieces)
{
    static const QStringList padded{QStringLiteral("dd"), QStringLiteral("MM"), QStringLiteral("HH"),
                                    QStringLiteral("hh"), QStringLiteral("mm"), QStringLiteral("ss")};
    for (Piece &piece : pieces)
        if (piece.field && padded.contains(piece.text))
            piece.text.truncate(1);
    return join(pieces).simplified();
}

TDateTime combined(QDate date, QTime time)
{
    DateTimeValue::Parts parts;
    parts.year = date.year();
    parts.month = date.month();
    parts.day = date.day();
    parts.hour = time.hour();
    parts.minute = time.minute();
    parts.second = time.second();
    parts.msec = time.msec();
    return DateTimeValue::encode(parts);
}

// Reads the texts of one locale: its short date, and its long or short time, each time also
// in 24-hour form. Dates and times are read apart, as calendar fields: a local date-time
// would shift or reject a time that a daylight-saving change skips.
class Reader {
public:
    explicit Reader(const QLocale &locale) : m_locale(locale), m_dateFormat(readingFormat(shortDatePieces(locale)))
    {
        for (const auto type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            const Pieces time = timePieces(locale, type);
            m_timeFormats << readingFormat(time) << readingFormat(withoutFields(time, u"aA"));
        }
        m_timeFormats.removeDuplicates();
    }

    std::optional<TDateTime> read(const QString &text) const
    {
        if (const QDate date = readDate(text); date.isValid())
            return DateTimeValue::fromDate(date);
        if (const QTime time = readTime(text); time.isValid())
            return DateTimeValue::fromTime(time);
        // A date may hold blanks of its own: try each blank as the one between date and time.
        for (qsizetype at = text.indexOf(u' '); at >= 0; at = text.indexOf(u' ', at + 1)) {
            const QDate date = readDate(text.left(at));
            const QTime time = date.isValid() ? readTime(text.mid(at + 1)) : QTime();
            if (time.isValid())
                return combined(date, time);
        }
        return std::nullopt;
    }

private:
    QDate readDate(const QString &text) const { return m_locale.toDate(text, m_dateFormat); }

    QTime readTime(const QString &text) const
    {
        for (const QString &format : m_timeFormats)
            if (const QTime time = m_locale.toTime(text, format); time.isValid())
                return time;
        return {};
    }

    QLocale m_locale;
    QString m_dateFormat;
    QStringList m_timeFormats;
};

}  // namespace

QString shortDateFormat(const QLocale &locale)
{
    return join(shortDatePieces(locale));
}

QString longTimeFormat(const QLocale &locale)
{
    return join(timePieces(locale, QLocale::LongFormat));
}

QString formatDateTime(TDateTime value, const QLocale &locale)
{
    const QString date = formatDate(value, locale);
    if (DateTimeValue::msecOfDay(value) < 1000)  // hours, minutes and seconds all zero
        return date;
    return date + u' ' + formatTime(value, locale);
}

QString formatDate(TDateTime value, const QLocale &locale)
{
    return locale.toString(DateTimeValue::toDate(value), shortDateFormat(locale));
}

QString formatTime(TDateTime value, const QLocale &locale)
{
    return locale.toString(DateTimeValue::toTime(value), longTimeFormat(locale));
}

TDateTime parseDateTime(const QString &text, bool *ok, const QLocale &locale)
{
    const std::optional<TDateTime> value = Reader(locale).read(text.simplified());
    if (ok)
        *ok = value.has_value();
    return value.value_or(0.0);
}

}  // namespace DateTimeText
