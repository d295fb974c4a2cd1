/*
 * Writes delimited text line by line. begin puts out the optional leading bytes and the title
 * line. Each row then becomes one line of fields joined by the delimiter, quoted where needed,
 * ended with CRLF and encoded as UTF-8.
 */
#include "delimitedwriter.h"

#include <QStringList>

DelimitedWriter::DelimitedWriter(const ExportDocument &document, QIODevice &device, Kind kind)
    : ExportWriter(document, device), m_kind(kind), m_delimiter(kind == Comma ? u',' : u'\t')
{
}

void DelimitedWriter::begin()
{
    if (m_kind != TabClipboard)
        write(QByteArrayLiteral("\xEF\xBB\xBF"));
    writeLine(titles());
}

void DelimitedWriter::writeRow(const QList<Variant> &values)
{
    writeLine(valueTexts(values));
}

void DelimitedWriter::writeLine(const QStringList &fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += m_delimiter;
        line += field(fields.at(i));
    }
    line += QLatin1String("\r\n");
    write(line.toUtf8());
}

QString DelimitedWriter::field(const QString &text) const
{
    // Example with a comma delimiter: He said "hi" becomes "He said ""hi""", and a,b becomes
    // "a,b".
    const bool needsQuotes = text.contains(m_delimiter) || text.contains(u'"') || text.contains(u'\r') ||
                             text.contains(u'\n');
    if (!needsQuotes)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
