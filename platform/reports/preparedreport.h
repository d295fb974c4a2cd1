#pragma once

#include "reporttemplate.h"

#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

// A report laid out over its data: pages of positioned texts and lines, ready to paint.
// Lengths are millimetres from the page's top-left corner.

struct PreparedItem {
    enum class Kind { Text, Line };
    Kind kind = Kind::Text;
    QRectF box;  // a line runs from the box's top-left to its bottom-right corner
    QString text;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct PreparedPage {
    QList<PreparedItem> items;

    // The texts of its text items, in the order they were placed.
    QStringList texts() const;
};

struct PreparedReport {
    QString title;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<PreparedPage> pages;

    // The whole paper, without margins: the items carry the template's margins themselves.
    QPageLayout pageLayout() const;
};
