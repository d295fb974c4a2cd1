/*
 * Draws the list pages' tool bar icons with a painter. Each public function hands drawnIcon one
 * drawing routine. Most routines start from a shared page with ruled lines and paint a coloured
 * sign over its lower right; the print icon draws a printer instead.
 */
#include "listicons.h"

#include "controls/drawnicon.h"

#include <QPainter>

namespace {

const QColor Ink(0x44, 0x55, 0x66);

// right is the page's right edge, and the ruled lines stop 4 short of it. Example: the default 24
// spans the page from x 5 to 24, with lines from 9 to 20. The export icon passes 20, so its arrow
// reaches past the page.
void drawPage(QPainter &p, qreal right = 24)
{
    p.setPen(drawnOutline(Ink));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 3, right - 5, 26));
    p.setPen(drawnOutline(QColor(0x9a, 0xb0, 0xc8), 1.4));
    for (const qreal y : {10.0, 15.0, 20.0})
        p.drawLine(QPointF(9, y), QPointF(right - 4, y));
}

void drawNew(QPainter &p)
{
    drawPage(p);
    p.setPen(drawnOutline(QColor(0x1c, 0x8a, 0x2e), 3.2));
    // A plus centred at (24, 23), drawn over the page's lower right.
    p.drawLine(QPointF(24, 17), QPointF(24, 29));
    p.drawLine(QPointF(18, 23), QPointF(30, 23));
}

void drawEdit(QPainter &p)
{
    drawPage(p);
    p.setPen(drawnOutline(QColor(0x7a, 0x4a, 0x00), 1.2));
    p.setBrush(QColor(0xf0, 0xb4, 0x2a));
    p.drawPolygon(QPolygonF({QPointF(14, 28), QPointF(15, 22), QPointF(27, 10), QPointF(31, 14),
                             QPointF(19, 26)}));
}

void drawDelete(QPainter &p)
{
    drawPage(p);
    p.setPen(drawnOutline(QColor(0xc0, 0x1c, 0x1c), 3.4));
    p.drawLine(QPointF(17, 16), QPointF(29, 28));
    p.drawLine(QPointF(29, 16), QPointF(17, 28));
}

void drawView(QPainter &p)
{
    drawPage(p);
    p.setPen(drawnOutline(QColor(0x1f, 0x4e, 0x8c), 2.2));
    p.setBrush(QColor(0xcf, 0xe6, 0xf7));
    // The filled lens goes first, then a thicker handle from its lower right.
    p.drawEllipse(QPointF(20, 19), 6, 6);
    p.setPen(drawnOutline(QColor(0x1f, 0x4e, 0x8c), 3.4));
    p.drawLine(QPointF(24.5, 23.5), QPointF(30, 29));
}

void drawExport(QPainter &p)
{
    drawPage(p, 20);
    p.setPen(drawnOutline(QColor(0x1c, 0x8a, 0x2e), 3.0));
    p.drawLine(QPointF(14, 18), QPointF(29, 18));
    p.drawLine(QPointF(24, 13), QPointF(29.5, 18));
    p.drawLine(QPointF(24, 23), QPointF(29.5, 18));
}

void drawPrint(QPainter &p)
{
    p.setPen(drawnOutline(Ink));
    p.setBrush(Qt::white);
    // Painted paper, body, then output sheet, in that order: the body covers the paper's lower
    // edge and the sheet lies over the body.
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(0x8a, 0x99, 0xa8));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 19, 14, 10));
    p.setPen(drawnOutline(QColor(0x9a, 0xb0, 0xc8), 1.2));
    p.drawLine(QPointF(12, 23), QPointF(20, 23));
    p.drawLine(QPointF(12, 26), QPointF(20, 26));
}

void drawDesign(QPainter &p)
{
    drawPage(p);
    p.setPen(drawnOutline(QColor(0x7a, 0x4a, 0x00), 1.2));
    p.setBrush(QColor(0xe8, 0xc8, 0x8a));
    p.drawRect(QRectF(13, 22, 18, 6));
    // Four short ticks drop from the bar's top edge, spaced 4 apart.
    for (const qreal x : {16.0, 20.0, 24.0, 28.0})
        p.drawLine(QPointF(x, 22), QPointF(x, 25));
}

}  // namespace

namespace ListIcons {

QIcon newRecord() { return drawnIcon(drawNew); }
QIcon editRecord() { return drawnIcon(drawEdit); }
QIcon deleteRecord() { return drawnIcon(drawDelete); }
QIcon viewRecord() { return drawnIcon(drawView); }
QIcon exportList() { return drawnIcon(drawExport); }
QIcon printList() { return drawnIcon(drawPrint); }
QIcon designReport() { return drawnIcon(drawDesign); }

}  // namespace ListIcons
