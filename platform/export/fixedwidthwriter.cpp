#include "fixedwidthwriter.h"

#include "core/characters.h"

#include <QStringList>

#include <limits>

namespace {

const QString Ellipsis = QStringLiteral("...");

// Line breaks and tabs would break the columns; they read as blanks.
QString oneLine(const QString &text)
{
    return ExportText::withoutLineBreaks(text).replace(QLatin1Char('\t'), QLatin1Char(' '));
}

}  // namespace

FixedWidthWriter::FixedWidthWriter(const ExportDocument &document, QIODevice &device)
    : ExportWriter(document, device)
{
    for (const ExportColumn &column : columns())
        m_widths.append(qMax(Characters::width(column.title), column.size > 0 ? column.size : kindWidth(column.kind)));
}

int FixedWidthWriter::kindWidth(ExportKind kind) const
{
    // A sample as wide as the kind's widest usual value; whole numbers and money as wide
    // as their widest value, so that no figure is ever cut.
    const TDateTime sampleDay = DateTimeValue::encode({2026, 12, 28, 23, 59, 59});
    const auto widthOf = [this, kind](const Variant &sample) { return Characters::width(text().text(sample, kind)); };
    switch (kind) {
    case ExportKind::Text: return 30;
    case ExportKind::Memo: return 50;
    case ExportKind::Integer: return widthOf(std::numeric_limits<qint64>::min());
    case ExportKind::Money: return widthOf(Currency::fromScaled(std::numeric_limits<qint64>::min()));
    case ExportKind::Number: return 15;
    case ExportKind::Boolean: return 5;
    case ExportKind::Duration: return 8;
    case ExportKind::Date:
    case ExportKind::Time:
    case ExportKind::DateTime: return widthOf(Variant::dateTime(sampleDay));
    }
    return 20;
}

QString FixedWidthWriter::fitted(const QString &text, int width, bool alignRight)
{
    QString line = oneLine(text);
    int used = Characters::width(line);
    if (used > width) {
        line = Characters::leftToWidth(line, width - int(Ellipsis.size())) + Ellipsis.left(width);
        used = Characters::width(line);
    }
    // A wide character that does not fit leaves a column free; blanks fill the column up.
    const QString blanks(qMax(0, width - used), u' ');
    return alignRight ? blanks + line : line + blanks;
}

void FixedWidthWriter::begin()
{
    write(QByteArrayLiteral("\xEF\xBB\xBF"));
    if (!settings().title.isEmpty()) {
        writeLine(oneLine(settings().title));
        writeLine(QString());
    }
    writeCells(titles());
}

void FixedWidthWriter::writeRow(const QList<Variant> &values)
{
    writeCells(valueTexts(values));
}

void FixedWidthWriter::writeCells(const QStringList &texts)
{
    QStringList cells;
    for (qsizetype c = 0; c < texts.size(); ++c)
        cells.append(fitted(texts.at(c), m_widths.at(c), ExportText::alignsRight(columns().at(c).kind)));
    writeLine(cells.join(QLatin1Char(' ')));
}

void FixedWidthWriter::end()
{
    writeLine(QString());
    writeLine(text().createdLine());
}

void FixedWidthWriter::writeLine(const QString &line)
{
    // Padding of the last column would only add trailing blanks.
    QString trimmed = line;
    while (trimmed.endsWith(u' '))
        trimmed.chop(1);
    write((trimmed + QLatin1String("\r\n")).toUtf8());
}
