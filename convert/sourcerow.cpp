#include "sourcerow.h"

#include "engine/cursor.h"

int SourceRow::column(const QString &name) const
{
    const int index = m_cursor.indexOf(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return index;
}

template <class Convert>
auto SourceRow::read(int column, Convert convert) const
{
    try {
        return convert(m_cursor.value(column));
    } catch (const Error &e) {
        throw ColumnError(m_cursor.column(column).name, e.message());
    }
}

QString SourceRow::text(int column) const
{
    return read(column, [](const Variant &v) { return v.toText(); });
}

Variant SourceRow::dateTime(int column) const
{
    return read(column, [](const Variant &v) { return v.isBlank() ? Variant::null() : Variant::dateTime(v.toDateTime()); });
}

Currency SourceRow::currency(int column) const
{
    return read(column, [](const Variant &v) { return v.toCurrency(); });
}

qint32 SourceRow::integer(int column) const
{
    return read(column, [](const Variant &v) {
        const qint64 i = v.toInteger();
        if (i < INT32_MIN || i > INT32_MAX)
            throw ConversionError(QStringLiteral("%1 is not a valid integer value").arg(i));
        return qint32(i);
    });
}
