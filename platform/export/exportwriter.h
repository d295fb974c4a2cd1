#pragma once

#include "exportformat.h"
#include "exportrows.h"
#include "exportsettings.h"
#include "exporttext.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class QIODevice;

// What a writer is given before its rows.
struct ExportDocument {
    QList<ExportColumn> columns;
    qint64 rowCount = -1;  // -1 when unknown
    ExportSettings settings;
};

// Writes one format: the columns and then the rows, one at a time, as bytes to a device.
// A writer holds no more than the row it is given.
class ExportWriter {
public:
    ExportWriter(const ExportDocument &document, QIODevice &device);
    virtual ~ExportWriter() = default;

    virtual void begin() = 0;
    virtual void writeRow(const QList<Variant> &values) = 0;
    virtual void end() = 0;
    // The most rows the format holds below its column headers; -1 for any number.
    virtual qint64 maxRows() const { return -1; }

    static std::unique_ptr<ExportWriter> create(ExportFormat format, const ExportDocument &document,
                                                QIODevice &device);

protected:
    // Throws FileError when the device takes less than all of bytes.
    void write(const QByteArray &bytes);

    const QList<ExportColumn> &columns() const { return m_document.columns; }
    const ExportSettings &settings() const { return m_document.settings; }
    qint64 rowCount() const { return m_document.rowCount; }
    const ExportText &text() const { return m_text; }
    QString valueText(const QList<Variant> &values, qsizetype column) const
    {
        return m_text.text(values.value(column), m_document.columns.at(column).kind);
    }
    // The column titles, and the texts of a row's values, in column order.
    QStringList titles() const;
    QStringList valueTexts(const QList<Variant> &values) const;
    QIODevice &device() { return m_device; }

private:
    const ExportDocument m_document;
    QIODevice &m_device;
    ExportText m_text;
};

// Hears how many rows have been written, after each row; answering false cancels the export.
using ExportProgress = std::function<bool(qint64 rowsWritten)>;

// Writes every row of rows in format to device. Returns false when progress cancelled it
// (what was written so far is then to be thrown away). Throws Error when a value cannot
// be written, the device fails, or the rows are more than the format holds.
bool writeExport(ExportRows &rows, ExportFormat format, const ExportSettings &settings, QIODevice &device,
                 const ExportProgress &progress = {});
