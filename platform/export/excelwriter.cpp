/*
 * Builds an .xlsx through the libxlsxwriter C library. begin reserves a temporary file name, opens
 * the workbook on it in constant-memory mode, sets formats and page layout, and writes the header
 * row. writeRow writes one sheet row per call; end closes the workbook and copies the finished
 * file to the device. The calls must come in that order: begin, rows, end. Any library error is
 * turned into a thrown error; a workbook never closed is freed by the destructor instead.
 */
#include "excelwriter.h"

#include "core/error.h"
#include "spreadsheetformat.h"

#include <QDir>

#include <xlsxwriter.h>

namespace {

constexpr double ColumnWidth = 20;
constexpr double FontSize = 8;  // Arial 11 pixels
// Used with the count of note lines to size a row's height.
constexpr double LineHeight = 11;  // points, of one line in that font
constexpr int CellTextMax = 32767;  // characters in one cell

// Page header and footer texts treat '&' as the start of a code.
QByteArray headerText(const QString &text)
{
    // Example: "R&D" becomes "R&&D", so the ampersand is printed rather than read as a code.
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    return escaped.toUtf8();
}

}  // namespace

// The folder is kept as a member because the workbook options point into its bytes for as long as
// the workbook lives.
ExcelWriter::ExcelWriter(const ExportDocument &document, QIODevice &device)
    : ExportWriter(document, device),
      m_file(QDir::tempPath() + QStringLiteral("/export-XXXXXX.xlsx")),
      m_tempFolder(QFile::encodeName(QDir::tempPath()))
{
}

ExcelWriter::~ExcelWriter()
{
    // A workbook still open here was cancelled or failed: dropped without being written.
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

qint64 ExcelWriter::maxRows() const
{
    // Row 0 holds the headers, so one row of the sheet's limit is used before any data.
    return LXW_ROW_MAX - 1;
}

void ExcelWriter::begin()
{
    // Opening creates the file so its unique name is taken; the QTemporaryFile still removes it
    // when the writer is destroyed.
    if (!m_file.open())
        throw FileError(QStringLiteral("Cannot create a temporary file in %1: %2")
                            .arg(QDir::toNativeSeparators(QDir::tempPath()), m_file.errorString()));
    m_file.close();  // the library writes the workbook under this name when it closes it

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = m_tempFolder.data();
    m_workbook = workbook_new_opt(QFile::encodeName(m_file.fileName()).constData(), &options);
    if (!m_workbook)
        throw Error(QStringLiteral("Cannot start the Excel workbook."));
    m_sheet = workbook_add_worksheet(m_workbook, nullptr);
    if (!m_sheet)
        throw Error(QStringLiteral("Cannot start the Excel workbook."));

    // Headers share the font, border and alignment of the cells, without a number format, and add
    // bold.
    m_headerFormat = cellFormat(QString());
    format_set_bold(m_headerFormat);
    for (const ExportColumn &column : columns()) {
        // Appended in column order, so m_columnFormats.at(c) is the format of column c in
        // writeCell.
        m_columnFormats.append(cellFormat(SpreadsheetFormat::forKind(column.kind, settings())));
        if (column.kind == ExportKind::Memo)  // notes keep their lines in rows that grow to hold them
            format_set_text_wrap(m_columnFormats.last());
    }

    // With no columns the width range stops at column 0 instead of wrapping below zero.
    const auto lastColumn = lxw_col_t(qMax<qsizetype>(columns().size(), 1) - 1);
    worksheet_set_column(m_sheet, 0, lastColumn, ColumnWidth, nullptr);
    worksheet_set_margins(m_sheet, 0.5, 0.5, 0.75, 0.75);
    // "&P" is the header-footer code for the page number.
    worksheet_set_footer(m_sheet, "&P");
    setPageHeader();

    for (qsizetype c = 0; c < columns().size(); ++c)
        check(worksheet_write_string(m_sheet, 0, lxw_col_t(c), columns().at(c).title.toUtf8().constData(),
                                     m_headerFormat),
              c);
}

lxw_format *ExcelWriter::cellFormat(const QString &numberFormat) const
{
    lxw_format *format = workbook_add_format(m_workbook);
    format_set_font_name(format, "Arial");
    format_set_font_size(format, FontSize);
    format_set_border(format, LXW_BORDER_THIN);
    format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    if (!numberFormat.isEmpty())
        format_set_num_format(format, numberFormat.toUtf8().constData());
    return format;
}

void ExcelWriter::setPageHeader()
{
    QByteArray header;
    if (!settings().title.isEmpty())
        header += "&L" + headerText(settings().title);
    header += "&R" + headerText(text().createdLine());
    // Longer than a page header may be: the sheet goes without one rather than fail.
    if (worksheet_set_header(m_sheet, header.constData()) != LXW_NO_ERROR)
        worksheet_set_header(m_sheet, ("&R" + headerText(text().createdLine())).constData());
}

void ExcelWriter::writeRow(const QList<Variant> &values)
{
    // Incremented first: row 0 holds the headers, so the first data row is 1, the same number
    // check shows the user.
    ++m_row;
    // A spreadsheet keeps a row's height as the file gives it: tall enough for every
    // line of the notes.
    qsizetype lines = 1;
    for (qsizetype c = 0; c < columns().size(); ++c)
        if (columns().at(c).kind == ExportKind::Memo)
            lines = qMax(lines, values.value(c).toText().count(u'\n') + 1);
    if (lines > 1)
        worksheet_set_row(m_sheet, m_row, double(lines) * LineHeight + 4, nullptr);
    for (qsizetype c = 0; c < columns().size(); ++c)
        writeCell(c, values.value(c));
}

void ExcelWriter::writeCell(qsizetype column, const Variant &value)
{
    const auto col = lxw_col_t(column);
    lxw_format *format = m_columnFormats.at(column);
    const ExportKind kind = columns().at(column).kind;
    if (value.isBlank()) {
        // A blank cell still takes the column's format, so its border is drawn.
        check(worksheet_write_blank(m_sheet, m_row, col, format), column);
    } else if (kind == ExportKind::Boolean) {
        check(worksheet_write_boolean(m_sheet, m_row, col, value.toBool(), format), column);
    } else if (kind == ExportKind::Integer) {
        check(worksheet_write_number(m_sheet, m_row, col, double(value.toInteger()), format), column);
    } else if (kind == ExportKind::Money) {
        check(worksheet_write_number(m_sheet, m_row, col, value.toCurrency().toDouble(), format), column);
    } else if (SpreadsheetFormat::isNumeric(kind)) {
        check(worksheet_write_number(m_sheet, m_row, col, value.toDouble(), format), column);
    } else {
        check(worksheet_write_string(m_sheet, m_row, col, value.toText().toUtf8().constData(), format), column);
    }
}

void ExcelWriter::check(int error, qsizetype column) const
{
    if (error == LXW_NO_ERROR)
        return;
    // Overlong text becomes a Refusal naming the column and row; any other library error becomes a
    // plain Error with the library's message.
    if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        throw Refusal(QStringLiteral("A value of the column \"%1\" in row %2 is longer than an Excel cell holds "
                                     "(%3 characters). Export the list in another format.")
                          .arg(columns().at(column).title, QLocale().toString(qint64(m_row)),
                               QLocale().toString(CellTextMax)));
    throw Error(QStringLiteral("Cannot write the Excel file: %1").arg(QString::fromUtf8(lxw_strerror(lxw_error(error)))));
}

void ExcelWriter::end()
{
    lxw_workbook *workbook = m_workbook;
    m_workbook = nullptr;  // closing frees it, also when it fails
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        throw FileError(QStringLiteral("Cannot write the Excel file: %1").arg(QString::fromUtf8(lxw_strerror(error))));
    // Copied only after a successful close, since the library writes the complete file only then.
    copyToDevice();
}

void ExcelWriter::copyToDevice()
{
    QFile workbook(m_file.fileName());
    if (!workbook.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot read %1: %2")
                            .arg(QDir::toNativeSeparators(workbook.fileName()), workbook.errorString()));
    // Reads in 64 KiB chunks; an empty read before the end is a read failure, not the end of the
    // file.
    while (!workbook.atEnd()) {
        const QByteArray chunk = workbook.read(1 << 16);
        if (chunk.isEmpty())
            throw FileError(QStringLiteral("Cannot read %1: %2")
                                .arg(QDir::toNativeSeparators(workbook.fileName()), workbook.errorString()));
        write(chunk);
    }
}
