/*
 * Turns export kinds and the date and time settings into spreadsheet number formats, and numeric
 * values into plain numeric text. fromQtFormat walks a QLocale format once. It maps runs of known
 * letters through token, turns AM/PM markers into AM/PM, and keeps quoted text. Everything else it
 * quotes, so no character is read as a spreadsheet code by accident.
 */
#include "spreadsheetformat.h"

namespace SpreadsheetFormat {

namespace {

// The spreadsheet token for a run of one Qt format letter; empty when it has none.
QString token(QChar letter, qsizetype count)
{
    switch (letter.unicode()) {
    // Runs are capped at the longest spreadsheet code: "ddddd" gives "dddd", and a year of one to
    // three letters gives "yy".
    case u'd': return QString(qMin<qsizetype>(count, 4), u'd');
    case u'M': return QString(qMin<qsizetype>(count, 4), u'm');
    case u'y': return count >= 4 ? QStringLiteral("yyyy") : QStringLiteral("yy");
    case u'h':
    case u'H': return QString(qMin<qsizetype>(count, 2), u'h');
    case u'm': return QString(qMin<qsizetype>(count, 2), u'm');
    case u's': return QString(qMin<qsizetype>(count, 2), u's');
    default: return QString();
    }
}

QString quoted(const QString &text)
{
    QString inner = text;
    // Double quotes inside are dropped, since they would end the quoted text. Text left empty
    // gives nothing at all.
    inner.remove(QLatin1Char('"'));
    return inner.isEmpty() ? QString() : QLatin1Char('"') + inner + QLatin1Char('"');
}

}  // namespace

QString fromQtFormat(const QString &qtFormat)
{
    static const QString plainSeparators = QStringLiteral(" .:-/,");
    QString result;
    for (qsizetype i = 0; i < qtFormat.size();) {
        const QChar c = qtFormat.at(i);
        if (c == u'\'') {  // quoted text; two quotes stand for one
            QString text;
            qsizetype end = i + 1;
            // As a trace, 'o''clock' collects o'clock and gives "o'clock". A missing closing quote
            // takes the rest of the format as text.
            if (end < qtFormat.size() && qtFormat.at(end) == u'\'') {
                text = QStringLiteral("'");
            } else {
                while (end < qtFormat.size()) {
                    const bool quote = qtFormat.at(end) == u'\'';
                    if (quote && !(end + 1 < qtFormat.size() && qtFormat.at(end + 1) == u'\''))
                        break;
                    text += qtFormat.at(end);
                    end += quote ? 2 : 1;
                }
            }
            result += quoted(text);
            i = end + 1;
        } else if (c == u'A' || c == u'a') {
            // "AP" and "ap" are taken as one marker, and a lone "A" also gives AM/PM.
            const bool withP = i + 1 < qtFormat.size() && (qtFormat.at(i + 1) == u'P' || qtFormat.at(i + 1) == u'p');
            result += QLatin1String("AM/PM");
            i += withP ? 2 : 1;
        } else if (c.isLetter() && c.unicode() < 0x80) {
            qsizetype end = i;
            while (end < qtFormat.size() && qtFormat.at(end) == c)
                ++end;
            const QString mapped = token(c, end - i);
            // A letter without a mapping, such as t, stays as quoted text, so its run shows
            // literally instead of being read as a code.
            result += mapped.isEmpty() ? quoted(qtFormat.mid(i, end - i)) : mapped;
            i = end;
        } else {
            // Non-ASCII letters and other signs land here; only the plain separators are left
            // unquoted.
            result += plainSeparators.contains(c) ? QString(c) : quoted(QString(c));
            ++i;
        }
    }
    return result;
}

QString forKind(ExportKind kind, const ExportSettings &settings)
{
    switch (kind) {
    case ExportKind::Integer: return QStringLiteral("0");
    case ExportKind::Money: return QStringLiteral("#,##0.00");
    case ExportKind::Date: return fromQtFormat(settings.dateFormat);
    case ExportKind::Time: return fromQtFormat(settings.timeFormat);
    case ExportKind::DateTime: return fromQtFormat(settings.dateTimeFormat());
    // [h] lets the hours run past 24, matching DurationText's "25:00".
    case ExportKind::Duration: return QStringLiteral("[h]:mm");
    default: return QString();
    }
}

bool isNumeric(ExportKind kind)
{
    return kind != ExportKind::Text && kind != ExportKind::Memo && kind != ExportKind::Boolean;
}

QString plainNumber(const Variant &value, ExportKind kind)
{
    switch (kind) {
    case ExportKind::Integer: return QString::number(value.toInteger());
    case ExportKind::Money: return value.toCurrency().toPlainText();
    // The C locale keeps a point whatever the user's locale is. The shortest form gives "46083.5"
    // rather than trailing digits.
    default: return QLocale::c().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
}

}  // namespace SpreadsheetFormat
