/*
 * Wraps a ListData as a flat, read-only table model. rowCount is the list's record count, and each
 * cell reads its row's values on demand at the field that bindColumns resolved for its column.
 * Every change to the list or the columns sits between beginResetModel and endResetModel and
 * rebinds the columns, so m_fieldOf and m_typeOf match the list's current fields. An Error thrown
 * while data() reads a row becomes one queued readFailed.
 */
#include "listgridmodel.h"

#include "core/error.h"
#include "reports/printtext.h"
#include "text/moneytext.h"

#include <QLocale>
#include <QScopeGuard>

ListGridModel::ListGridModel(ListData &data, QObject *parent) : QAbstractTableModel(parent), m_data(data) {}

void ListGridModel::setColumns(const QList<ListColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    bindColumns();
    endResetModel();
}

void ListGridModel::setQuery(const ListQuery &query)
{
    beginResetModel();
    m_data.setQuery(query);
    bindColumns();
    endResetModel();
}

void ListGridModel::reopen()
{
    beginResetModel();
    // The guard ends the reset even when open() throws, so begin and end stay paired.
    const auto reset = qScopeGuard([this] {
        bindColumns();
        endResetModel();
    });
    try {
        m_data.open();
    } catch (...) {
        // A failed open leaves the list closed, so the grid shows no rows.
        m_data.close();
        throw;
    }
}

void ListGridModel::close()
{
    beginResetModel();
    m_data.close();
    bindColumns();
    endResetModel();
}

bool ListGridModel::refreshRow(int row)
{
    const bool present = m_data.refreshRow(row);
    // Redrawn even when the row is gone; the caller learns that from the result.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return present;
}

void ListGridModel::bindColumns()
{
    // Each rebinding lets a later read failure be reported again.
    m_failureReported = false;
    m_fieldOf.clear();
    m_typeOf.clear();
    for (const ListColumn &column : std::as_const(m_columns)) {
        const int field = m_data.indexOf(column.field);
        m_fieldOf << field;
        // A column whose field the list lacks gets -1 and String; data() shows it empty.
        m_typeOf << (field >= 0 ? m_data.fieldDef(field).type : FieldType::String);
    }
}

QString ListGridModel::displayText(const Variant &value, FieldType type)
{
    // Blank currency goes to PrintText like any other type.
    if (type == FieldType::Currency && !value.isBlank())
        return MoneyText::currency(value.toCurrency());
    return PrintText::ofValue(value, type);
}

int ListGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_data.recordCount();
}

int ListGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ListGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const ListColumn &column = m_columns.at(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    const int field = m_fieldOf.at(index.column());
    if (field < 0)
        return QString();
    // A grid draws inside Qt's own code, which no exception may cross: a failed read shows
    // an empty cell and is reported once the drawing is over.
    try {
        const Variant &value = m_data.rowValues(index.row()).at(field);
        // A column's own text function wins over the type's display text.
        return column.text ? column.text(value) : displayText(value, m_typeOf.at(index.column()));
    } catch (const Error &error) {
        reportReadFailure(error.message());
        return QString();
    }
}

void ListGridModel::reportReadFailure(const QString &message) const
{
    if (m_failureReported)
        return;
    m_failureReported = true;
    // data() is const, so the signal is emitted through a cast; the queued call sends it only
    // after control is back in the event loop.
    auto *self = const_cast<ListGridModel *>(this);
    QMetaObject::invokeMethod(self, [self, message] { emit self->readFailed(message); }, Qt::QueuedConnection);
}

QVariant ListGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_columns.at(section).title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns.at(section).alignment | Qt::AlignVCenter);
    if (role == Qt::InitialSortOrderRole)
        return QVariant::fromValue(int(Qt::AscendingOrder));
    return QVariant();
}

Qt::ItemFlags ListGridModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
