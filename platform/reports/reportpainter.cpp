/*
 * Draws prepared report pages, whose item boxes are in millimetres, onto a paged device such as a
 * printer or a PDF writer. paint sets the page layout, opens a QPainter and hands each page to
 * PagePainter, which scales millimetres to device dots. writePdf and print wrap paint and turn a
 * failed paint into an exception.
 */
#include "reportpainter.h"

#include "core/error.h"

#include <QDir>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace ReportPainter {

namespace {

constexpr double LineWidthMm = 0.25;

class PagePainter {
public:
    // Dots per millimetre come from the device's logical DPI: at 300 dpi that is 300 / 25.4, about
    // 11.81 dots per mm.
    PagePainter(QPainter &painter, const QPaintDevice &device)
        : m_painter(painter), m_dotsX(device.logicalDpiX() / 25.4), m_dotsY(device.logicalDpiY() / 25.4)
    {
    }

    void paint(const PreparedPage &page, qsizetype markedItem)
    {
        // The highlight is filled before any item is drawn, so the marked text shows over it. An
        // index outside the page draws no highlight.
        if (markedItem >= 0 && markedItem < page.items.size())
            highlight(page.items.at(markedItem));
        for (const PreparedItem &item : page.items) {
            if (item.kind == PreparedItem::Kind::Line)
                line(item);
            else
                text(item);
        }
    }

private:
    QPointF dots(const QPointF &mm) const { return QPointF(mm.x() * m_dotsX, mm.y() * m_dotsY); }

    void highlight(const PreparedItem &item)
    {
        m_painter.fillRect(QRectF(dots(item.box.topLeft()), dots(item.box.bottomRight())), QColor(255, 235, 59));
    }

    void line(const PreparedItem &item)
    {
        // The pen width uses the vertical scale, so at 300 dpi a 0.25 mm line is about 2.95 dots
        // wide.
        m_painter.setPen(QPen(Qt::black, LineWidthMm * m_dotsY));
        m_painter.drawLine(dots(item.box.topLeft()), dots(item.box.bottomRight()));
    }

    void text(const PreparedItem &item)
    {
        m_painter.setPen(Qt::black);
        m_painter.setFont(item.font.toQFont());
        // TextDontClip lets text wider than its box show in full instead of being cut at the box's
        // edge.
        m_painter.drawText(QRectF(dots(item.box.topLeft()), dots(item.box.bottomRight())),
                           int(item.alignment) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs
                               | Qt::TextDontClip,
                           item.text);
    }

    QPainter &m_painter;
    double m_dotsX;
    double m_dotsY;
};

}  // namespace

bool paint(const PreparedReport &report, QPagedPaintDevice &device, const Mark &mark)
{
    device.setPageLayout(report.pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PagePainter pagePainter(painter, device);
    for (qsizetype i = 0; i < report.pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        pagePainter.paint(report.pages.at(i), i == mark.page ? mark.item : -1);
    }
    return painter.end();
}

void writePdf(const PreparedReport &report, const QString &path)
{
    QPdfWriter writer(path);
    writer.setTitle(report.title);
    if (!paint(report, writer))
        throw FileError(QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(path)));
}

void print(const PreparedReport &report, QPrinter &printer)
{
    printer.setDocName(report.title);
    if (!paint(report, printer))
        throw Error(QStringLiteral("Cannot print the report: the printer did not start"));
}

}  // namespace ReportPainter
