/*
 * Parses the exported formats back into cells so tests can compare them with what was meant:
 * delimited text, DIF, SYLK, HTML and RTF. The delimited reader is a character state machine that
 * tracks whether it is inside quotes. The DIF reader walks its lines with a cursor, records only
 * its first failure and keeps going, and parseDif returns an empty table with that message. The
 * SYLK reader collects number formats first and keys values and formats by (row, column), while
 * the HTML and RTF readers pull the cell texts of a table.
 */
#include "exportreaders.h"

#include "text/windows1252.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

QList<QStringList> parseDelimited(const QString &text, QChar delimiter)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (inQuotes) {
            // Inside quotes, a doubled quote adds one quote and skips its partner.
            if (c == u'"' && next == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            inQuotes = true;
        } else if (c == delimiter) {
            record.append(field);
            field.clear();
        } else if (c == u'\r' && next == u'\n') {
            record.append(field);
            records.append(record);
            record.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // A last record without a closing CR LF is still kept: "a,b" gives [[a, b]], "a," gives [[a,
    // ""]], and empty text gives no records.
    if (!record.isEmpty() || !field.isEmpty())
        records.append(record << field);
    return records;
}

namespace {

// Reads a DIF file one item at a time: a type line and a value line.
class DifReader {
public:
    explicit DifReader(const QByteArray &bytes)
    {
        const QString text = Windows1252::decode(bytes);
        if (!text.endsWith(QLatin1String("\r\n")))
            fail(QStringLiteral("the file does not end with CR LF"));
        m_lines = text.split(QLatin1String("\r\n"));
        m_lines.removeLast();
        for (const QString &line : std::as_const(m_lines))
            if (line.contains(u'\r') || line.contains(u'\n'))
                fail(QStringLiteral("a line holds a lone line break: %1").arg(line));
    }

    QList<QStringList> read()
    {
        // A missing VECTORS counts as -1, so any row then fails the column check; a TUPLES of 0
        // skips the row count check.
        const QMap<QString, qint64> header = this->header();
        const qint64 columns = header.value(QStringLiteral("VECTORS"), -1);
        const qint64 rows = header.value(QStringLiteral("TUPLES"), -1);
        QList<QStringList> table;
        if (!m_error.isEmpty())
            return {};
        while (m_error.isEmpty()) {
            const auto [type, number, value] = item();
            if (type == u"-1" && value == u"EOD")
                break;
            if (type == u"-1" && value == u"BOT")
                table.append(QStringList());
            else if (table.isEmpty())
                fail(QStringLiteral("a value before the first BOT"));
            else if (type == u"0" && value == u"V")
                table.last().append(number);
            else if (type == u"1")
                table.last().append(unquoted(value));
            else
                fail(QStringLiteral("an item of type %1 with %2").arg(type, value));
        }
        // EOD has to be the last item; the cursor must sit at the end.
        if (m_at != m_lines.size())
            fail(QStringLiteral("lines after EOD"));
        for (const QStringList &row : std::as_const(table))
            if (row.size() != columns)
                fail(QStringLiteral("a row of %1 values in a table of %2 columns").arg(row.size()).arg(columns));
        if (rows != 0 && table.size() != rows)
            fail(QStringLiteral("%1 rows where the header says %2").arg(table.size()).arg(rows));
        return m_error.isEmpty() ? table : QList<QStringList>();
    }

    QString error() const { return m_error; }

private:
    struct Item {
        QString type, number, value;
    };

    // Only the first failure is kept, so the message names the earliest problem.
    void fail(const QString &error)
    {
        if (m_error.isEmpty())
            m_error = error;
    }

    QString line()
    {
        // Past the last line, an empty string is returned and the error is set; this stops the
        // loops in header() and read().
        if (m_at >= m_lines.size()) {
            fail(QStringLiteral("the file ends early"));
            return QString();
        }
        return m_lines.at(m_at++);
    }

    Item item()
    {
        // The type line is split at its first comma, and the next line is the value.
        const QString typeLine = line();
        const qsizetype comma = typeLine.indexOf(u',');
        if (comma < 0)
            fail(QStringLiteral("a type line without a comma: %1").arg(typeLine));
        return {typeLine.left(comma), typeLine.mid(comma + 1), line()};
    }

    // The header's items up to DATA, each a topic line, then "0,number" and a string.
    QMap<QString, qint64> header()
    {
        QMap<QString, qint64> numbers;
        // Each header item is a topic line, then "0,n" and a quoted string; the topic's number is
        // stored, and DATA ends the header.
        while (m_error.isEmpty()) {
            const QString topic = line();
            const Item item = this->item();
            if (item.type != u"0" || !item.value.startsWith(u'"'))
                fail(QStringLiteral("header item %1 is malformed").arg(topic));
            numbers.insert(topic, item.number.toLongLong());
            if (topic == u"DATA")
                break;
        }
        return numbers;
    }

    QString unquoted(const QString &value)
    {
        if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"')) {
            fail(QStringLiteral("a string not in quotes: %1").arg(value));
            return QString();
        }
        const QString inner = value.mid(1, value.size() - 2);
        // Removing doubled quotes first means any quote left over is a lone one; "\"a\"\"b\""
        // yields a"b.
        if (QString(inner).remove(QLatin1String("\"\"")).contains(u'"'))
            fail(QStringLiteral("a lone quote inside a string: %1").arg(value));
        return QString(inner).replace(QLatin1String("\"\""), QLatin1String("\""));
    }

    QStringList m_lines;
    // Index of the next unread line.
    qsizetype m_at = 0;
    QString m_error;
};

}  // namespace

QList<QStringList> parseDif(const QByteArray &bytes, QString *error)
{
    DifReader reader(bytes);
    const QList<QStringList> table = reader.read();
    *error = reader.error();
    return table;
}

SylkSheet parseSylk(const QByteArray &bytes)
{
    // Formats from P;P lines are kept in file order, so "P2" in an F line names the third of them.
    SylkSheet sheet;
    QStringList numberFormats;
    auto unescaped = [](QString text) {
        text.replace(QLatin1String(";;"), QLatin1String(";"));
        text.replace(QLatin1String("\x1b :"), QLatin1String("\n"));
        return text;
    };
    auto position = [](const QString &fields) {
        // X gives the column and Y the row, and a missing one stays 0; the pair is (row, column),
        // as SylkSheet keys it.
        int row = 0, column = 0;
        for (const QString &field : fields.split(u';')) {
            if (field.startsWith(u'X'))
                column = field.mid(1).toInt();
            if (field.startsWith(u'Y'))
                row = field.mid(1).toInt();
        }
        return qMakePair(row, column);
    };
    for (const QString &line : QString::fromUtf8(bytes).split(QLatin1String("\r\n"))) {
        if (line.startsWith(QLatin1String("P;P"))) {
            numberFormats.append(unescaped(line.mid(3)));
        } else if (line.startsWith(QLatin1String("F;P"))) {
            // A format index with no matching P line yields an empty format.
            sheet.formats.insert(position(line), numberFormats.value(line.section(u';', 1, 1).mid(1).toInt()));
        } else if (line.startsWith(QLatin1String("C;"))) {
            // Only the text before ;K is searched for X and Y, so the cell value is never read as
            // a position.
            const qsizetype k = line.indexOf(QLatin1String(";K"));
            QString value = line.mid(k + 2);
            if (value.startsWith(u'"'))
                value = unescaped(value.mid(1, value.size() - 2));
            sheet.values.insert(position(line.left(k)), value);
        }
    }
    return sheet;
}

QList<QStringList> htmlTable(const QByteArray &html)
{
    QTextDocument document;
    // The first table among the root frame's children is used, and a page without one gives no
    // rows.
    document.setHtml(QString::fromUtf8(html));
    QTextTable *table = nullptr;
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable *>(frame)))
            break;
    if (!table)
        return {};
    QList<QStringList> rows;
    for (int r = 0; r < table->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columns(); ++c) {
            QTextCursor cursor = table->cellAt(r, c).firstCursorPosition();
            cursor.setPosition(table->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
            // Each cell is selected from its first position to its last. A line break within the
            // cell reads as QChar::LineSeparator and becomes '\n' to match the expected text.
            cells.append(cursor.selectedText().replace(QChar::LineSeparator, u'\n'));
        }
        rows.append(cells);
    }
    return rows;
}

QList<QStringList> rtfTable(const QByteArray &rtf)
{
    // In each row piece split at \row, a cell is the shortest text between the \pard\intbl with
    // \ql or \qr alignment, then \plain and its control words, and the \cell with its CR LF;
    // pieces with no cells are skipped.
    static const QRegularExpression cell(QStringLiteral("\\\\pard\\\\intbl\\\\q[lr]\\\\plain(?:\\\\[a-z]+-?\\d*)* (.*?)\\\\cell\\r\\n"));
    QList<QStringList> rows;
    const QString text = QString::fromLatin1(rtf);
    for (const QString &row : text.split(QLatin1String("\\row"))) {
        QStringList cells;
        for (const QRegularExpressionMatch &match : cell.globalMatch(row))
            cells.append(match.captured(1));
        if (!cells.isEmpty())
            rows.append(cells);
    }
    return rows;
}
