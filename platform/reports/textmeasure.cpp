/*
 * Measures and breaks report text against one shared 1200-dpi image, turning millimetre widths
 * into device dots and font metrics back into millimetres. wrap() splits the text into paragraphs
 * at unified line breaks and wraps each one. singleLine() turns breaks into blanks and elides the
 * result.
 */
#include "textmeasure.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace TextMeasure {

namespace {

// A device at a printer's resolution, so that the screen's hinting plays no part.
const QImage &device()
{
    // Built once on first use and shared by every measurement, so all results come from the same
    // resolution.
    static const QImage image = [] {
        constexpr int DotsPerInch = 1200;
        QImage result(1, 1, QImage::Format_ARGB32);
        result.setDotsPerMeterX(qRound(DotsPerInch / 0.0254));
        result.setDotsPerMeterY(qRound(DotsPerInch / 0.0254));
        return result;
    }();
    return image;
}

double dotsPerMm()
{
    // At 1200 dpi this is about 47.24 dots per millimetre, so a 30 mm width becomes about 1417
    // dots.
    return device().logicalDpiX() / 25.4;
}

QString withoutTrailingBlanks(QString line)
{
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return line;
}

// CR LF and CR as LF.
QString unifiedLineBreaks(const QString &text)
{
    QString result = text;
    // CR LF must become LF before lone CRs do, or "a\r\nb" would give two breaks and a stray empty
    // line.
    return result.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QStringList wrapParagraph(const QString &paragraph, const QFont &font, double widthDots)
{
    // Most cells fit their column: measuring the text is far cheaper than laying it out.
    if (QFontMetricsF(font, &device()).horizontalAdvance(paragraph) <= widthDots)
        return {withoutTrailingBlanks(paragraph)};
    QStringList lines;
    QTextLayout layout(paragraph, font, &device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthDots);
        // A break after a blank leaves that blank at the line's end; stripping it keeps the line
        // as printed.
        lines << withoutTrailingBlanks(paragraph.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines;
}

}  // namespace

double lineHeight(const ReportFont &font)
{
    return QFontMetricsF(font.toQFont(), &device()).lineSpacing() / dotsPerMm();
}

QStringList wrap(const QString &text, const ReportFont &font, double width)
{
    const QFont qfont = font.toQFont();
    QStringList lines;
    for (const QString &paragraph : unifiedLineBreaks(text).split(QLatin1Char('\n'))) {
        // An empty paragraph, as between two consecutive breaks, is kept as one empty line without
        // being measured.
        if (paragraph.isEmpty())
            lines << QString();
        else
            lines << wrapParagraph(paragraph, qfont, width * dotsPerMm());
    }
    return lines;
}

QString singleLine(const QString &text, const ReportFont &font, double width)
{
    const QString line = unifiedLineBreaks(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QFontMetricsF(font.toQFont(), &device()).elidedText(line, Qt::ElideRight, width * dotsPerMm());
}

}  // namespace TextMeasure
