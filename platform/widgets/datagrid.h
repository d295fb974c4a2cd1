#pragma once

#include <QTableView>

// A read-only grid of a list, one stop of the Tab order: fixed row height (so a million rows cost nothing to lay out),
// a narrow indicator column that marks the current row, alternating bands, the selection
// in pale blue, the current cell in grey and bold, and a sort mark in the header. The grid
// never sorts: a header click moves the mark (the same column again flips its direction,
// another column starts ascending) and the owner sorts the rows to match.
class DataGrid : public QTableView {
    Q_OBJECT

public:
    static constexpr int RowHeight = 19;
    static constexpr int IndicatorWidth = 12;
    static constexpr int DefaultColumnWidth = 80;

    explicit DataGrid(QWidget *parent = nullptr);

    // Every data column DefaultColumnWidth wide, the indicator column IndicatorWidth.
    void resetColumnWidths();

    // The column the header marks as sorted (-1: none yet) and its direction.
    int sortColumn() const;
    Qt::SortOrder sortOrder() const;

    // The highlighted cells, rows as lines and cells separated by tabs.
    QString selectedText() const;
    // Puts selectedText() on the clipboard, unless nothing is highlighted.
    void copySelection() const;

signals:
    // A data column's header was clicked; the mark has already moved.
    void headerClicked(int column);
};
