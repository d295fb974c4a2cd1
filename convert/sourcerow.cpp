#include "sourcerow.h"

#include "engine/database.h"
#include "engine/statement.h"

namespace {
Variant blankWhenEmptyText(const Variant &v)
{
    return v.kind() == Variant::Kind::Text && v.toText().trimmed().isEmpty() ? Variant::null() : v;
}
}  // namespace

SourceRow::SourceRow(const Database &database, const QString &sql, const QString &keyColumn)
    : m_statement(database.prepare(sql))
{
    for (int i = 0; i < m_statement->columnCount(); ++i) {
        std::optional<FieldType> type;
        m_columns.append(database.resultField(*m_statement, i, &type));
        m_types.append(type);
        if (m_columns.last().name.compare(keyColumn, Qt::CaseInsensitive) == 0)
            m_keyColumn = i;
    }
}

SourceRow::~SourceRow() = default;

bool SourceRow::next()
{
    return m_statement->step();
}

int SourceRow::column(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

Variant SourceRow::value(int column) const
{
    const std::optional<FieldType> &type = m_types.at(column);
    return m_statement->value(column, type ? &*type : nullptr);
}

QString SourceRow::stored(int column) const
{
    return m_statement->value(column, nullptr).toText();
}

template <class Convert>
auto SourceRow::read(int column, Convert convert) const
{
    try {
        return convert(value(column));
    } catch (const Error &e) {
        throw ColumnError(m_columns.at(column).name, stored(column), e.message());
    }
}

QString SourceRow::text(int column) const
{
    return read(column, [](const Variant &v) { return v.toText(); });
}

Variant SourceRow::dateTime(int column) const
{
    return read(column, [](const Variant &v) {
        const Variant given = blankWhenEmptyText(v);
        return given.isBlank() ? Variant::null() : Variant::dateTime(given.toDateTime());
    });
}

Currency SourceRow::currency(int column) const
{
    return read(column, [](const Variant &v) { return blankWhenEmptyText(v).toCurrency(); });
}

qint32 SourceRow::integer(int column) const
{
    return read(column, [](const Variant &v) {
        const qint64 i = blankWhenEmptyText(v).toInteger();
        if (i < INT32_MIN || i > INT32_MAX)
            throw ConversionError(QStringLiteral("Not within the range of an integer"));
        return qint32(i);
    });
}

QString SourceRow::name(qint64 rowNumber) const
{
    const QString key = m_keyColumn < 0 ? QString() : stored(m_keyColumn);
    if (key.isEmpty())
        return QStringLiteral("row %1").arg(rowNumber);
    return QStringLiteral("%1 %2").arg(m_columns.at(m_keyColumn).name, key);
}
