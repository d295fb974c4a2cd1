/*
 * Builds the main window's icons by painting each picture with QPainter calls in a 32-unit square
 * (the coin centres its text in QRectF(0, 0, 32, 32)) and handing the painting function to
 * drawnIcon. The MainIcons functions at the end are thin wrappers over the painters in the
 * anonymous namespace. Each painter sets its pen and brush before every shape, because the painter
 * keeps them from one shape to the next.
 */
#include "mainicons.h"

#include "controls/drawnicon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

void drawClock(QPainter &p)
{
    p.setPen(drawnOutline(QColor(0x1f, 0x4e, 0x8c), 2.2));
    p.setBrush(QColor(0xf4, 0xf8, 0xff));
    p.drawEllipse(QPointF(16, 17), 12.5, 12.5);
    p.setPen(drawnOutline(QColor(0x1f, 0x4e, 0x8c), 1.4));
    // Ticks at hours 0, 3, 6 and 9, rotated 30 degrees per hour to 0, 90, 180 and 270; save and
    // restore undo the translate and rotate so the hands are drawn unrotated.
    for (int hour = 0; hour < 12; hour += 3) {
        p.save();
        p.translate(16, 17);
        p.rotate(hour * 30);
        p.drawLine(QPointF(0, -10.5), QPointF(0, -8.5));
        p.restore();
    }
    p.setPen(drawnOutline(QColor(0x22, 0x22, 0x22), 2.2));
    p.drawLine(QPointF(16, 17), QPointF(16, 9.5));
    p.drawLine(QPointF(16, 17), QPointF(21.5, 20));
    // No pen, so the centre dot has no outline over the hands.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc0, 0x1c, 0x1c));
    p.drawEllipse(QPointF(16, 17), 1.8, 1.8);
    p.setBrush(QColor(0x1f, 0x4e, 0x8c));
    // Still without a pen; the bar sits on top of the face, whose top edge is at 17 - 12.5 = 4.5.
    p.drawRoundedRect(QRectF(13, 1.5, 6, 3), 1, 1);
}

void drawPerson(QPainter &p)
{
    p.setPen(drawnOutline(QColor(0x2e, 0x5d, 0x1e)));
    p.setBrush(QColor(0x6a, 0xb0, 0x4c));
    QPainterPath shoulders;
    shoulders.moveTo(4, 30);
    shoulders.cubicTo(4, 20, 9, 17.5, 16, 17.5);
    shoulders.cubicTo(23, 17.5, 28, 20, 28, 30);
    shoulders.closeSubpath();
    // The shoulders come first so that the head, drawn next, overlaps them.
    p.drawPath(shoulders);
    p.setBrush(QColor(0xf2, 0xc9, 0x9b));
    p.setPen(drawnOutline(QColor(0x8a, 0x5a, 0x2b)));
    p.drawEllipse(QPointF(16, 10), 6.5, 6.5);
}

void drawFolder(QPainter &p)
{
    p.setPen(drawnOutline(QColor(0x9a, 0x6b, 0x00)));
    p.setBrush(QColor(0xe8, 0xb3, 0x2c));
    p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(12, 7), QPointF(15, 10), QPointF(29, 10), QPointF(29, 27),
                             QPointF(3, 27)}));
    p.setBrush(QColor(0xf8, 0xd2, 0x5f));
    // The lighter front panel is drawn after the back, so it covers it; its top edge is shifted
    // right to slant.
    p.drawPolygon(QPolygonF({QPointF(3, 27), QPointF(7, 14), QPointF(31, 14), QPointF(28, 27)}));
}

void drawSheet(QPainter &p)
{
    p.setPen(drawnOutline(QColor(0x44, 0x55, 0x66)));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(6, 2), QPointF(20, 2), QPointF(27, 9), QPointF(27, 30), QPointF(6, 30)}));
    p.setBrush(QColor(0xdd, 0xe3, 0xea));
    // This triangle repaints the cut corner of the sheet in grey.
    p.drawPolygon(QPolygonF({QPointF(20, 2), QPointF(20, 9), QPointF(27, 9)}));
    p.setPen(drawnOutline(QColor(0x3a, 0x7b, 0xc8), 1.8));
    // Only y = 13 passes y < 15, so the first line stops at x = 18 and the other three reach x =
    // 23.
    for (const qreal y : {13.0, 17.5, 22.0, 26.0})
        p.drawLine(QPointF(10, y), QPointF(y < 15 ? 18 : 23, y));
}

void drawCoin(QPainter &p)
{
    p.setPen(drawnOutline(QColor(0x8a, 0x6d, 0x00), 1.8));
    p.setBrush(QColor(0xf0, 0xc4, 0x2a));
    p.drawEllipse(QPointF(16, 16), 13, 13);
    // Without a brush the inner circle stays a ring instead of covering the coin's face.
    p.setBrush(Qt::NoBrush);
    p.setPen(drawnOutline(QColor(0xc9, 0x9a, 0x00), 1.2));
    p.drawEllipse(QPointF(16, 16), 10, 10);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(17);
    p.setFont(font);
    p.setPen(QColor(0x6b, 0x4e, 0x00));
    // The text is centred in the whole square, which matches the coin's centre at (16, 16).
    p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("$"));
}

void drawCar(QPainter &p)
{
    p.setPen(drawnOutline(QColor(0x7a, 0x12, 0x12)));
    p.setBrush(QColor(0xd0, 0x32, 0x32));
    p.drawPolygon(QPolygonF({QPointF(2.5, 23), QPointF(2.5, 17), QPointF(7, 15.5), QPointF(10.5, 9), QPointF(22, 9),
                             QPointF(26, 15.5), QPointF(29.5, 17), QPointF(29.5, 23)}));
    p.setBrush(QColor(0xcf, 0xe6, 0xf7));
    p.setPen(drawnOutline(QColor(0x7a, 0x12, 0x12), 1.0));
    p.drawPolygon(QPolygonF({QPointF(9, 15.5), QPointF(11.8, 11), QPointF(15.3, 11), QPointF(15.3, 15.5)}));
    p.drawPolygon(QPolygonF({QPointF(17, 15.5), QPointF(17, 11), QPointF(21, 11), QPointF(23.8, 15.5)}));
    p.setPen(drawnOutline(QColor(0x22, 0x22, 0x22), 1.2));
    p.setBrush(QColor(0x33, 0x33, 0x33));
    // The wheels are drawn after the body, so their tops (23.5 - 3.8) overlap its bottom edge at
    // 23.
    p.drawEllipse(QPointF(9, 23.5), 3.8, 3.8);
    p.drawEllipse(QPointF(23, 23.5), 3.8, 3.8);
    p.setBrush(QColor(0xbb, 0xbb, 0xbb));
    p.drawEllipse(QPointF(9, 23.5), 1.4, 1.4);
    p.drawEllipse(QPointF(23, 23.5), 1.4, 1.4);
}

void drawExit(QPainter &p)
{
    p.setPen(drawnOutline(QColor(0x55, 0x3a, 0x1e)));
    p.setBrush(QColor(0xa0, 0x6a, 0x3a));
    p.drawRect(QRectF(5, 3, 14, 26));
    p.setBrush(QColor(0xff, 0xd4, 0x5a));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(16, 17), 1.3, 1.3);
    p.setPen(drawnOutline(QColor(0x1c, 0x8a, 0x2e), 2.8));
    // The shaft ends at x = 29, and the two strokes below meet it at the tip (29.5, 16).
    p.drawLine(QPointF(17, 16), QPointF(29, 16));
    p.drawLine(QPointF(25, 11.5), QPointF(29.5, 16));
    p.drawLine(QPointF(25, 20.5), QPointF(29.5, 16));
}

void drawCloseCross(QPainter &p)
{
    p.setPen(drawnOutline(Qt::white, 3.2));
    p.drawLine(QPointF(9, 9), QPointF(23, 23));
    p.drawLine(QPointF(23, 9), QPointF(9, 23));
}

// A padlock, its shackle shut or lifted open.
void drawPadlock(QPainter &p, bool locked)
{
    p.setPen(drawnOutline(QColor(0x33, 0x33, 0x33), 3));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    // A lift of 6 raises the shackle. Locked, the path runs from (10, 17) up to (10, 13), over the
    // arc to (22, 13) and down to (22, 17). Open, it starts at (10, 7), so the left leg stops
    // short of the body, while the right leg still reaches y = 17.
    const qreal lift = locked ? 0 : 6;
    shackle.moveTo(10, locked ? 17 : 13 - lift);
    shackle.lineTo(10, 13 - lift);
    // Starting at 180 degrees with a sweep of -180 runs over the top from the left side to the
    // right.
    shackle.arcTo(QRectF(10, 7 - lift, 12, 12), 180, -180);
    shackle.lineTo(22, 17);
    p.drawPath(shackle);
    p.setPen(drawnOutline(QColor(0x6b, 0x4a, 0x00)));
    p.setBrush(QColor(0xe8, 0xb4, 0x20));
    // The body is drawn after the shackle so it covers the ends of the legs.
    p.drawRoundedRect(QRectF(6, 17, 20, 13), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x33, 0x33, 0x33));
    p.drawEllipse(QPointF(16, 23), 2, 2);
}

}  // namespace

namespace MainIcons {

QIcon timer() { return drawnIcon(drawClock); }
QIcon client() { return drawnIcon(drawPerson); }
QIcon project() { return drawnIcon(drawFolder); }
QIcon timesheet() { return drawnIcon(drawSheet); }
QIcon account() { return drawnIcon(drawCoin); }
QIcon vehicle() { return drawnIcon(drawCar); }
QIcon exit() { return drawnIcon(drawExit); }
QIcon closeCross() { return drawnIcon(drawCloseCross); }
// The lambda captures locked by value, so the flag stays valid whenever drawnIcon calls it.
QIcon padlock(bool locked) { return drawnIcon([locked](QPainter &p) { drawPadlock(p, locked); }); }

}  // namespace MainIcons
