#pragma once

#include "exportwriter.h"

#include <QTemporaryFile>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// An .xlsx workbook of one sheet: bold column headers, then the rows, every cell bordered,
// in Arial 8 point, columns 20 characters wide, the page number in the page footer and
// the title and "Created:" line in the page header. Values keep their kind: numbers and
// money are numbers, dates and times dated numbers, durations numbers in [h]:mm.
// The sheet is written a row at a time to a temporary file (the library's constant-memory
// mode), then copied to the device, so a long list takes no more memory than a short one.
class ExcelWriter : public ExportWriter {
public:
    ExcelWriter(const ExportDocument &document, QIODevice &device);
    ~ExcelWriter() override;

    void begin() override;
    void writeRow(const QList<Variant> &values) override;
    void end() override;
    qint64 maxRows() const override;

private:
    lxw_format *cellFormat(const QString &numberFormat) const;
    void writeCell(qsizetype column, const Variant &value);
    void check(int error, qsizetype column) const;
    void setPageHeader();
    void copyToDevice();

    QTemporaryFile m_file;
    QByteArray m_tempFolder;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_headerFormat = nullptr;
    QList<lxw_format *> m_columnFormats;
    quint32 m_row = 0;
};
