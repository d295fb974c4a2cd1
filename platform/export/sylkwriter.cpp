/*
 * Writes a SYLK sheet as records. begin emits the ID record, one P record per distinct number
 * format and the title cells in row 1; writeRow emits the cells of the next row; end emits the
 * closing E record.
 */
#include "sylkwriter.h"

#include "spreadsheetformat.h"

#include <QStringList>

void SylkWriter::begin()
{
    QByteArray head = "ID;PWXL;N;E\r\n";
    QStringList formats;
    for (qsizetype c = 0; c < columns().size(); ++c) {
        const QString format = SpreadsheetFormat::forKind(columns().at(c).kind, settings());
        if (format.isEmpty())
            continue;
        if (!formats.contains(format)) {
            formats.append(format);
            head += "P;P" + format.toUtf8().replace(";", ";;") + "\r\n";
        }
        // Each column maps to its format's index among the P records. With Date, Money, Date
        // columns the formats are 0 and 1, and both Date columns point to 0.
        m_formatOfColumn.insert(c, int(formats.indexOf(format)));
    }
    for (qsizetype c = 0; c < columns().size(); ++c)
        head += "C;Y1;X" + QByteArray::number(c + 1) + ";K" + textValue(columns().at(c).title) + "\r\n";
    write(head);
}

void SylkWriter::writeRow(const QList<Variant> &values)
{
    // The titles fill row 1, so the first data row lands at Y2.
    ++m_row;
    // A blank value gets no record at all, which leaves its cell empty.
    QByteArray row;
    for (qsizetype c = 0; c < columns().size(); ++c)
        if (!values.value(c).isBlank())
            row += cell(c, values.at(c));
    write(row);
}

void SylkWriter::end()
{
    write("E\r\n");
}

QByteArray SylkWriter::cell(qsizetype column, const Variant &value) const
{
    const ExportKind kind = columns().at(column).kind;
    const QByteArray position = ";X" + QByteArray::number(column + 1) + ";Y" + QByteArray::number(m_row);
    if (!SpreadsheetFormat::isNumeric(kind))
        return "C" + position + ";K" + textValue(text().text(value, kind)) + "\r\n";
    QByteArray cell;
    if (m_formatOfColumn.contains(column))
        cell = "F;P" + QByteArray::number(m_formatOfColumn.value(column)) + ";FG0G" + position + "\r\n";
    return cell + "C" + position + ";K" + SpreadsheetFormat::plainNumber(value, kind).toLatin1() + "\r\n";
}

QByteArray SylkWriter::textValue(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace(";", ";;");
    // CR LF is replaced first, so it becomes one escape rather than two.
    bytes.replace("\r\n", "\x1b :");
    bytes.replace('\r', "\x1b :");
    bytes.replace('\n', "\x1b :");
    return '"' + bytes + '"';
}
