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
    friend bool operator==(const Piece &, const Piece &) = default;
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

bool isSeparator(const Piece &piece)
{
    return !piece.field && piece.text.size() == 1 && (piece.text.at(0).isSpace() || piece.text.at(0).isPunct());
}

// Removes the piece at index together with the brackets right around it and what set it
// apart from its neighbours: the blanks before it, or those after it when none come before.
// A separator that stands between it and the field before it (", " in "AP, t") goes too; a
// dot after a word ("'ч'. t") belongs to that word and stays.
void dropPiece(Pieces &pieces, qsizetype index)
{
    pieces.removeAt(index);
    if (index > 0 && index < pieces.size() && encloses(pieces[index - 1], pieces[index])) {
        pieces.removeAt(index);
        pieces.removeAt(--index);
    }
    qsizetype first = index;
    while (first > 0 && isSeparator(pieces[first - 1]))
        --first;
    if (first > 0 && !pieces[first - 1].field)
        while (first < index && !pieces[first].isBlank())
            ++first;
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

// Every kind of blank (the no-break spaces of "p. m." or "12:00 PM" included) as one plain
// blank, none at the ends: texts are compared in this form.
QString normalisedBlanks(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            result.append(c);
        else if (!result.isEmpty() && !result.endsWith(u' '))
            result.append(u' ');
    }
    if (result.endsWith(u' '))
        result.chop(1);
    return result;
}

// The literal text a piece stands for, blanks as in normalisedBlanks(): a quoted part
// without its quotes, two quotes as one; " " for a blank.
QString literalText(const Piece &piece)
{
    QString text = piece.text;
    if (text == u"''") {
        text = QStringLiteral("'");
    } else if (text.startsWith(u'\'')) {
        text = text.mid(1, text.endsWith(u'\'') && text.size() > 1 ? text.size() - 2 : -1);
        text.replace(QLatin1String("''"), QLatin1String("'"));
    }
    const QString normalised = normalisedBlanks(text);
    return normalised.isEmpty() && !text.isEmpty() ? QStringLiteral(" ") : normalised;
}

// The calendar and clock fields read from a text.
struct Fields {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    std::optional<bool> afternoon;  // set when the text carried a morning/afternoon marker
};

// Reads pieces of a format off the front of a text, one after the other. Digits may be of
// any script (the locale writes its own, some beyond the 16-bit range); names and markers
// compare without regard to case.
class Scanner {
public:
    explicit Scanner(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_at >= m_text.size(); }

    // A blank is optional; other text must stand here.
    bool literal(const QString &text)
    {
        if (text == u" ") {
            if (!atEnd() && m_text.at(m_at) == u' ')
                ++m_at;
            return true;
        }
        if (!startsWith(text))
            return false;
        m_at += text.size();
        return true;
    }

    // minDigits to maxDigits decimal digits.
    std::optional<int> number(int minDigits, int maxDigits)
    {
        int value = 0;
        int digits = 0;
        while (digits < maxDigits && !atEnd()) {
            const auto [digit, length] = digitAt(m_at);
            if (digit < 0)
                break;
            value = value * 10 + digit;
            m_at += length;
            ++digits;
        }
        if (digits < minDigits)
            return std::nullopt;
        return value;
    }

    // The index of the longest of candidates that stands here.
    std::optional<qsizetype> oneOf(const QStringList &candidates)
    {
        std::optional<qsizetype> found;
        for (qsizetype i = 0; i < candidates.size(); ++i)
            if (!candidates[i].isEmpty() && startsWith(candidates[i])
                && (!found || candidates[i].size() > candidates[*found].size()))
                found = i;
        if (found)
            m_at += candidates[*found].size();
        return found;
    }

private:
    bool startsWith(const QString &text) const
    {
        return m_text.mid(m_at).startsWith(text, Qt::CaseInsensitive);
    }

    // The digit's value (-1 for none) and its length in 16-bit units.
    std::pair<int, qsizetype> digitAt(qsizetype at) const
    {
        const QChar c = m_text.at(at);
        if (c.isHighSurrogate() && at + 1 < m_text.size() && m_text.at(at + 1).isLowSurrogate())
            return {QChar::digitValue(QChar::surrogateToUcs4(c, m_text.at(at + 1))), 2};
        return {c.digitValue(), 1};
    }

    QStringView m_text;
    qsizetype m_at = 0;
};

// Reads the texts of one locale: its short date, and its long or short time, each time also
// without its seconds and in 24-hour form. The reading is the program's own rather than
// Qt's: that one misreads some locales' markers and digits. Dates and times are read as
// calendar fields: a local date-time would shift or reject a time that a daylight-saving
// change skips.
class Reader {
    static constexpr qsizetype MonthNameForms = 4;

public:
    explicit Reader(const QLocale &locale) : m_date(shortDatePieces(locale))
    {
        for (const auto type : {QLocale::LongFormat, QLocale::ShortFormat}) {
            const Pieces time = timePieces(locale, type);
            for (const Pieces &form : {time, withoutFields(time, u"s")}) {
                addTimeForm(form);
                addTimeForm(withoutFields(form, u"aA"));
            }
        }
        for (const QString &marker : {locale.amText(), locale.pmText()})
            for (const QString &form : {marker, locale.toUpper(marker), locale.toLower(marker)})
                m_markers << normalisedBlanks(form);
        for (int month = 1; month <= 12; ++month)
            for (const auto type : {QLocale::ShortFormat, QLocale::LongFormat})
                m_monthNames << normalisedBlanks(locale.monthName(month, type))
                             << normalisedBlanks(locale.standaloneMonthName(month, type));
    }

    std::optional<TDateTime> read(const QString &text) const
    {
        const QString normalised = normalisedBlanks(text);
        if (const auto date = readWith(normalised, &m_date, nullptr))
            return date;
        for (const Pieces &time : m_times) {
            if (const auto value = readWith(normalised, nullptr, &time))
                return value;
            if (const auto value = readWith(normalised, &m_date, &time))
                return value;
        }
        return std::nullopt;
    }

private:
    void addTimeForm(const Pieces &form)
    {
        if (!m_times.contains(form))
            m_times.append(form);
    }

    // The text read as a date, a time, or a date, a blank and a time; none when it is not
    // exactly that or names no real date or time.
    std::optional<TDateTime> readWith(const QString &text, const Pieces *date, const Pieces *time) const
    {
        Scanner scanner(text);
        Fields fields;
        if (date && !readPieces(scanner, *date, fields))
            return std::nullopt;
        if (date && time && !scanner.literal(QStringLiteral(" ")))
            return std::nullopt;
        if (time && !readPieces(scanner, *time, fields))
            return std::nullopt;
        if (!scanner.atEnd())
            return std::nullopt;
        TDateTime value = 0;
        if (date) {
            if (!QDate::isValid(fields.year, fields.month, fields.day))
                return std::nullopt;
            value += DateTimeValue::encodeDate(fields.year, fields.month, fields.day);
        }
        if (time) {
            if (fields.afternoon)
                fields.hour = fields.hour % 12 + (*fields.afternoon ? 12 : 0);
            if (!QTime::isValid(fields.hour, fields.minute, fields.second))
                return std::nullopt;
            value += DateTimeValue::encodeTime(fields.hour, fields.minute, fields.second);
        }
        return value;
    }

    bool readPieces(Scanner &scanner, const Pieces &pieces, Fields &fields) const
    {
        bool twelveHour = false;
        for (const Piece &piece : pieces)
            if (!readPiece(scanner, piece, fields, twelveHour))
                return false;
        // A marker counts only with an hour of the 12-hour clock.
        if (!twelveHour)
            fields.afternoon.reset();
        else if (fields.afternoon && (fields.hour < 1 || fields.hour > 12))
            return false;
        return true;
    }

    bool readPiece(Scanner &scanner, const Piece &piece, Fields &fields, bool &twelveHour) const
    {
        if (!piece.field)
            return scanner.literal(literalText(piece));
        const QChar letter = piece.text.at(0);
        const auto store = [](std::optional<int> read, int &field) {
            if (read)
                field = *read;
            return read.has_value();
        };
        switch (letter.unicode()) {
        case u'y':
            return store(scanner.number(4, 4), fields.year);
        case u'M':
            if (piece.text.size() > 2)
                return readMonthName(scanner, fields);
            return store(scanner.number(1, 2), fields.month);
        case u'd':
            return piece.text.size() <= 2 && store(scanner.number(1, 2), fields.day);
        case u'h':
            twelveHour = true;
            return store(scanner.number(1, 2), fields.hour);
        case u'H':
            return store(scanner.number(1, 2), fields.hour);
        case u'm':
            return store(scanner.number(1, 2), fields.minute);
        case u's':
            return store(scanner.number(1, 2), fields.second);
        case u'a':
        case u'A':
            if (const auto marker = scanner.oneOf(m_markers)) {
                fields.afternoon = *marker >= 3;  // the three forms of the morning marker come first
                return true;
            }
            return false;
        default:
            // A letter Qt does not know as a field is written as it stands.
            return scanner.literal(piece.text);
        }
    }

    bool readMonthName(Scanner &scanner, Fields &fields) const
    {
        const auto name = scanner.oneOf(m_monthNames);
        if (name)
            fields.month = int(*name / MonthNameForms) + 1;
        return name.has_value();
    }

    Pieces m_date;
    QList<Pieces> m_times;
    QStringList m_markers;      // the morning marker's three forms, then the afternoon's
    QStringList m_monthNames;   // MonthNameForms names for each month, January first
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
    const std::optional<TDateTime> value = Reader(locale).read(text);
    if (ok)
        *ok = value.has_value();
    return value.value_or(0.0);
}

}  // namespace DateTimeText
