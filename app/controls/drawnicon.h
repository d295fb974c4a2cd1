#pragma once

#include <QIcon>
#include <QPen>

#include <functional>

class QPainter;

// An icon drawn in code on a 32 x 32 canvas, rendered at the sizes menus, tabs and tool
// bars ask for, so that it looks the same on every desktop.
QIcon drawnIcon(const std::function<void(QPainter &)> &draw);
// The pen the drawn icons outline their shapes with: round caps and joins.
QPen drawnOutline(const QColor &colour, qreal width = 1.6);
