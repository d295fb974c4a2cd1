/*
 * Sets up a read-only table view once in the constructor: a fixed font and row height, a palette
 * whose base is the tooltip colour, a delegate that paints the current cell, and a horizontal
 * header that shows a sort mark and reports clicks through headerClicked. The sort state lives
 * only in that header, so sortColumn and sortOrder read it back from there. selectedText walks the
 * selection model's ranges, and copySelection puts that text on the clipboard.
 */
#include "datagrid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace {

const QColor SelectionColour(182, 202, 234);
const QColor CurrentCellColour(Qt::lightGray);

// Draws the current cell grey with bold text, whether or not it is highlighted.
class CurrentCellDelegate : public QStyledItemDelegate {
public:
    // The grid is kept so each painted index can be compared with its current index; parenting the
    // delegate to the grid deletes it with the grid.
    explicit CurrentCellDelegate(QTableView *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Every other cell keeps the option the base class filled in, selection highlight
        // included.
        if (index != m_grid->currentIndex())
            return;
        option->font.setBold(true);
        option->backgroundBrush = CurrentCellColour;
        // Clearing the selected state stops the style painting the highlight over the grey, so a
        // current cell inside a selection still shows grey and bold.
        option->state &= ~QStyle::State_Selected;
    }

private:
    QTableView *m_grid;
};

}  // namespace

DataGrid::DataGrid(QWidget *parent) : QTableView(parent)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);

    QPalette colours = palette();
    // AlternateBase takes palette()'s Base, which is still the original one because setPalette
    // comes after, so the bands alternate between the tooltip base and the usual base.
    colours.setColor(QPalette::Base, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::AlternateBase, palette().color(QPalette::Base));
    colours.setColor(QPalette::Highlight, SelectionColour);
    colours.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(colours);
    setAlternatingRowColors(true);

    setItemDelegate(new CurrentCellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // The arrow keys move through the cells; Tab moves on to the next control, so a keyboard
    // user is not held in a grid of many rows.
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView *rows = verticalHeader();
    // Fixed sections of one default size mean the header never measures the rows' contents.
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(RowHeight);
    rows->setDefaultSectionSize(RowHeight);
    // The vertical header is the narrow indicator column; highlighting its sections marks the rows
    // that hold selected cells.
    rows->setFixedWidth(IndicatorWidth);
    rows->setHighlightSections(true);

    QHeaderView *columns = horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setDefaultSectionSize(DefaultColumnWidth);
    columns->setHighlightSections(false);
    columns->setSectionsClickable(true);
    columns->setSortIndicatorShown(true);
    // Section -1 shows no sort mark until a header is clicked.
    columns->setSortIndicator(-1, Qt::AscendingOrder);
    columns->setStretchLastSection(false);
    connect(columns, &QHeaderView::sectionClicked, this, &DataGrid::headerClicked);
}

void DataGrid::resetColumnWidths()
{
    QHeaderView *columns = horizontalHeader();
    // Resetting the default size too keeps columns added later at the same width.
    columns->setDefaultSectionSize(DefaultColumnWidth);
    for (int column = 0; column < columns->count(); ++column)
        columns->resizeSection(column, DefaultColumnWidth);
    verticalHeader()->setFixedWidth(IndicatorWidth);
}

int DataGrid::sortColumn() const
{
    return horizontalHeader()->sortIndicatorSection();
}

Qt::SortOrder DataGrid::sortOrder() const
{
    return horizontalHeader()->sortIndicatorOrder();
}

QString DataGrid::selectedText() const
{
    // A grid without a model has no selection model, and the text is then empty.
    const QItemSelection selection = selectionModel() ? selectionModel()->selection() : QItemSelection();
    QStringList lines;
    // Ranges are written one after another in the order the selection holds them, not merged row
    // by row.
    for (const QItemSelectionRange &range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            QStringList cells;
            for (int column = range.left(); column <= range.right(); ++column)
                cells << model()->index(row, column).data().toString();
            lines << cells.join(QLatin1Char('\t'));
        }
    }
    // Every line, the last one included, ends in a newline: rows "a","b" and "c","d" give
    // "a\tb\nc\td\n".
    return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void DataGrid::copySelection() const
{
    // With nothing highlighted the clipboard keeps what the user put there.
    const QString text = selectedText();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}
