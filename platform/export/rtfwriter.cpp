/*
 * Writes an RTF table. begin emits the prolog with the font and colour tables, the optional bold
 * title and the header row; writeRow emits one table row per call; end emits a blank paragraph,
 * the Created line and the brace that closes the document. Each row is a row definition (borders,
 * shading, cell edges) followed by one paragraph per cell. The definitions of the two data bands
 * are built once in begin and reused.
 */
#include "rtfwriter.h"

#include <QStringList>

namespace {

constexpr int CellWidth = 1400;  // twips

// Colour numbers in the colour table below.
constexpr int White = 2;
constexpr int LightCyan = 3;
constexpr int Brown = 4;

const char *const Prolog =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
    "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red207\\green255\\blue255;"
    "\\red153\\green102\\blue51;}\r\n"
    "\\margt101\\margb101\\margl461\\margr562\r\n";

QByteArray paragraph(const QString &text)
{
    return "\\pard\\plain\\f0\\fs16 " + RtfWriter::escaped(text) + "\\par\r\n";
}

}  // namespace

QByteArray RtfWriter::escaped(const QString &text)
{
    QByteArray rtf;
    rtf.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\r') {
            // CR LF counts as one break and gives one \line.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            rtf += "\\line ";
        } else if (c == u'\n') {
            rtf += "\\line ";
        } else if (c == u'\t') {
            rtf += "\\tab ";
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            rtf += '\\';
            rtf += char(c);
        } else if (c < 0x20) {
            continue;  // no other control character means anything in a cell
        } else if (c < 0x80) {
            rtf += char(c);
        } else {
            // \uN takes a signed 16-bit number; '?' stands in for readers without Unicode.
            rtf += "\\u" + QByteArray::number(qint16(c)) + '?';
        }
    }
    return rtf;
}

void RtfWriter::begin()
{
    // These are built before any data row, because tableRow reads them for the Odd and Even bands.
    m_oddRow = rowDefinition(Band::Odd);
    m_evenRow = rowDefinition(Band::Even);
    QByteArray head = Prolog;
    if (!settings().title.isEmpty())
        head += "\\pard\\plain\\f0\\fs20\\b " + escaped(settings().title) + "\\par\r\n";
    head += tableRow(titles(), Band::Header);
    write(head);
}

void RtfWriter::writeRow(const QList<Variant> &values)
{
    ++m_rowsWritten;
    write(tableRow(valueTexts(values), m_rowsWritten % 2 ? Band::Odd : Band::Even));
}

void RtfWriter::end()
{
    write("\\pard\\plain\\f0\\fs16\\par\r\n" + paragraph(text().createdLine()) + "}\r\n");
}

QByteArray RtfWriter::rowDefinition(Band band) const
{
    const int shade = band == Band::Header ? Brown : band == Band::Odd ? White : LightCyan;
    QByteArray row = "\\trowd\\trgaph60\\trleft0";
    if (band == Band::Header)
        row += "\\trhdr";
    for (qsizetype c = 0; c < columns().size(); ++c) {
        row += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";
        // \cellx gives a cell's right edge measured from the row's left, so the edges add up: the
        // third cell ends at 3 × 1400 = 4200 twips.
        row += "\\clcbpat" + QByteArray::number(shade) + "\\cellx" + QByteArray::number(CellWidth * (c + 1));
    }
    return row + "\r\n";
}

QByteArray RtfWriter::tableRow(const QStringList &cells, Band band) const
{
    QByteArray row = band == Band::Odd ? m_oddRow : band == Band::Even ? m_evenRow : rowDefinition(band);
    // Header cells are bold in colour 2, white, on the brown shading.
    const QByteArray font = band == Band::Header ? "\\f0\\fs16\\b\\cf" + QByteArray::number(White) : "\\f0\\fs16";
    for (qsizetype c = 0; c < cells.size(); ++c) {
        const QByteArray align = ExportText::alignsRight(columns().at(c).kind) ? "\\qr" : "\\ql";
        row += "\\pard\\intbl" + align + "\\plain" + font + ' ' + escaped(cells.at(c)) + "\\cell\r\n";
    }
    return row + "\\row\r\n";
}
