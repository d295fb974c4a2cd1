#pragma once

#include "exportwriter.h"

// Plain text in columns of fixed width, one blank between them: the title, the column
// headers, the rows and the "Created:" line. A column is as wide as its title, or as the
// text field's size, else its kind needs, whichever is wider; widths count the columns of
// a fixed-width font, where a wide (East Asian) character or an emoji takes two. The only
// format that cuts: a longer value is cut after a whole character and ends in "...".
class FixedWidthWriter : public ExportWriter {
public:
    FixedWidthWriter(const ExportDocument &document, QIODevice &device);

    void begin() override;
    void writeRow(const QList<Variant> &values) override;
    void end() override;

    static QString fitted(const QString &text, int width, bool alignRight);

private:
    int kindWidth(ExportKind kind) const;
    // One line of the table: each text fitted to its column.
    void writeCells(const QStringList &texts);
    void writeLine(const QString &line);

    QList<int> m_widths;
};
