/*
 * Picks the writer for a format and drives it. writeExport builds one ExportDocument from the
 * rows, checks the format's row limit, then calls begin, writeRow for each row and end, in that
 * order. The base class keeps the document, the device and an ExportText made from the settings.
 * It gives every writer the byte writing and the row-to-text helpers they share.
 */
#include "exportwriter.h"

#include "core/error.h"
#include "delimitedwriter.h"
#include "difwriter.h"
#include "excelwriter.h"
#include "fixedwidthwriter.h"
#include "htmlwriter.h"
#include "rtfwriter.h"
#include "sylkwriter.h"

#include <QIODevice>

ExportWriter::ExportWriter(const ExportDocument &document, QIODevice &device)
    : m_document(document), m_device(device), m_text(document.settings)
{
}

void ExportWriter::write(const QByteArray &bytes)
{
    // A short write counts as an error, so a full disk or a closed device stops the export rather
    // than leaving a cut file.
    if (m_device.write(bytes) != bytes.size())
        throw FileError(QStringLiteral("Cannot write the exported data: %1").arg(m_device.errorString()));
}

QStringList ExportWriter::titles() const
{
    QStringList titles;
    for (const ExportColumn &column : m_document.columns)
        titles.append(column.title);
    return titles;
}

QStringList ExportWriter::valueTexts(const QList<Variant> &values) const
{
    QStringList texts;
    // Runs over the columns, not the values. A row shorter than the columns gets the text of a
    // default Variant for each missing value, because valueText reads with QList::value.
    for (qsizetype c = 0; c < m_document.columns.size(); ++c)
        texts.append(valueText(values, c));
    return texts;
}

std::unique_ptr<ExportWriter> ExportWriter::create(ExportFormat format, const ExportDocument &document,
                                                   QIODevice &device)
{
    switch (format) {
    case ExportFormat::Html: return std::make_unique<HtmlWriter>(document, device);
    case ExportFormat::Excel: return std::make_unique<ExcelWriter>(document, device);
    // Word and RTF share one writer. Csv, Tab and Clipboard differ only in the DelimitedWriter
    // variant.
    case ExportFormat::Word:
    case ExportFormat::Rtf: return std::make_unique<RtfWriter>(document, device);
    case ExportFormat::Text: return std::make_unique<FixedWidthWriter>(document, device);
    case ExportFormat::Csv: return std::make_unique<DelimitedWriter>(document, device, DelimitedWriter::Comma);
    case ExportFormat::Tab: return std::make_unique<DelimitedWriter>(document, device, DelimitedWriter::TabFile);
    case ExportFormat::Clipboard:
        return std::make_unique<DelimitedWriter>(document, device, DelimitedWriter::TabClipboard);
    case ExportFormat::Dif: return std::make_unique<DifWriter>(document, device);
    case ExportFormat::Sylk: return std::make_unique<SylkWriter>(document, device);
    }
    // Every ExportFormat value returns inside the switch.
    Q_UNREACHABLE();
}

namespace {

Refusal tooManyRows(ExportFormat format, qint64 limit)
{
    // The limit is shown with the default locale's digit grouping.
    return Refusal(QStringLiteral("The list has more rows than one %1 sheet holds: at most %2 rows below the "
                                  "column headers. Narrow the search, or export in another format.")
                       .arg(ExportFormats::info(format).name, QLocale().toString(limit)));
}

}  // namespace

bool writeExport(ExportRows &rows, ExportFormat format, const ExportSettings &settings, QIODevice &device,
                 const ExportProgress &progress)
{
    const ExportDocument document{rows.columns(), rows.rowCount(), settings};
    const std::unique_ptr<ExportWriter> writer = ExportWriter::create(format, document, device);
    const qint64 limit = writer->maxRows();
    // Refused before the first byte when the count is known, else at the first row too many.
    if (limit >= 0 && document.rowCount > limit)
        throw tooManyRows(format, limit);

    writer->begin();
    QList<Variant> row;
    qint64 written = 0;
    // With a limit of 3 and an unknown count, rows one to three are written and the fourth throws
    // before it reaches the writer, so exactly limit rows fit.
    while (rows.next(row)) {
        if (limit >= 0 && written == limit)
            throw tooManyRows(format, limit);
        writer->writeRow(row);
        ++written;
        // A cancel returns at once without end(), so the output lacks its closing lines.
        if (progress && !progress(written))
            return false;
    }
    writer->end();
    return true;
}
