#pragma once

#include "engine/listdata.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>

// One column of a list grid: its header, the list field it shows, and how.
struct ListColumn {
    using TextOf = std::function<QString(const Variant &value)>;
    ListColumn(const QString &title, const QString &field, Qt::Alignment alignment = Qt::AlignLeft,
               const TextOf &text = TextOf())
        : title(title), field(field), alignment(alignment), text(text)
    {
    }

    QString title;
    QString field;
    Qt::Alignment alignment = Qt::AlignLeft;
    // The cell's text for a value; the field's display text (ListGridModel::displayText)
    // when not set.
    TextOf text;
};

// The rows of a ListData as cells of text for a grid that reads the rows as it scrolls: a
// cell asks for its row's page only when it is drawn. The rows come sorted by the list's
// query; the model never sorts. Change the list only through the model (setQuery, reopen,
// close, refreshRow), so the grid always knows how many rows there are.
class ListGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ListGridModel(ListData &data, QObject *parent = nullptr);

    void setColumns(const QList<ListColumn> &columns);
    const QList<ListColumn> &columns() const { return m_columns; }

    // Takes the list's new query; the grid is empty until reopen().
    void setQuery(const ListQuery &query);
    // Reads the list again from its first row. When that fails the list is left closed and
    // the grid empty, and the error is thrown on.
    void reopen();
    void close();
    // Reads one row again from its table and redraws it; false when the row is gone.
    bool refreshRow(int row);

    // A value as a list shows it: money in the locale's currency format, dates and times in
    // its short date and long time, booleans as True and False, nothing for no value.
    static QString displayText(const Variant &value, FieldType type);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The column titles; a header click sorts its column ascending first.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // Reading rows for the grid failed (a table file gone or broken since the list was
    // opened). Sent once, after the drawing that ran into it; the list stays as it is.
    void readFailed(const QString &message);

private:
    void bindColumns();
    void reportReadFailure(const QString &message) const;

    ListData &m_data;
    QList<ListColumn> m_columns;
    QList<int> m_fieldOf;         // the list field of each column; -1 when the list has none
    QList<FieldType> m_typeOf;
    mutable bool m_failureReported = false;
};
