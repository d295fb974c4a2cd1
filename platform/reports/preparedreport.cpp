/*
 * Gives the text items of a page in order, and the report's paper as a page layout without
 * margins, in millimetres.
 */
#include "preparedreport.h"

QStringList PreparedPage::texts() const
{
    QStringList result;
    for (const PreparedItem &item : items)
        if (item.kind == PreparedItem::Kind::Text)
            result << item.text;
    return result;
}

QPageLayout PreparedReport::pageLayout() const
{
    QPageLayout layout(QPageSize(pageSize), orientation, QMarginsF(), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}
