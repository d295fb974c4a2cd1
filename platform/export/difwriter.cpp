#include "difwriter.h"

#include "spreadsheetformat.h"
#include "text/windows1252.h"


void DifWriter::begin()
{
    // The tuple count is the rows with the title row; 0 when the count is not known.
    const qint64 tuples = rowCount() < 0 ? 0 : rowCount() + 1;
    QByteArray head = "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0," + QByteArray::number(columns().size()) +
                      "\r\n\"\"\r\nTUPLES\r\n0," + QByteArray::number(tuples) + "\r\n\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n";
    head += "-1,0\r\nBOT\r\n";
    for (const ExportColumn &column : columns())
        head += stringCell(column.title);
    write(head);
}

void DifWriter::writeRow(const QList<Variant> &values)
{
    QByteArray row = "-1,0\r\nBOT\r\n";
    for (qsizetype c = 0; c < columns().size(); ++c) {
        const ExportKind kind = columns().at(c).kind;
        const Variant value = values.value(c);
        row += value.isBlank() ? stringCell(QString()) : valueCell(value, kind);
    }
    write(row);
}

void DifWriter::end()
{
    write("-1,0\r\nEOD\r\n");
}

QByteArray DifWriter::stringCell(const QString &text)
{
    // A string value is one line of the file and the format has no way to escape a line
    // break, so that a reader still finds every later value where it belongs.
    QString quoted = ExportText::withoutLineBreaks(text);
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return "1,0\r\n\"" + Windows1252::encode(quoted) + "\"\r\n";
}

QByteArray DifWriter::valueCell(const Variant &value, ExportKind kind) const
{
    switch (kind) {
    case ExportKind::Integer:
    case ExportKind::Number:
    case ExportKind::Money:
        return "0," + SpreadsheetFormat::plainNumber(value, kind).toLatin1() + "\r\nV\r\n";
    default:
        return stringCell(text().text(value, kind));
    }
}
