/*
 * Reads the rows of one source query and turns each column value into the form the conversion
 * writes. Every typed reader goes through read, which turns any Error from a conversion into a
 * ColumnError naming the column and quoting the stored text. blankWhenEmptyText makes blank text
 * count as no value before numbers and dates are read. The key column's index is found once, in
 * the constructor, and name uses it to label the current row.
 */
#include "sourcerow.h"

namespace {
Variant blankWhenEmptyText(const Variant &v)
{
    // Blank text such as "  " becomes null, so toCurrency and toInteger give 0 instead of failing
    // to parse.
    return v.kind() == Variant::Kind::Text && v.toText().trimmed().isEmpty() ? Variant::null() : v;
}
}  // namespace

SourceRow::SourceRow(const Database &database, const QString &sql, const QString &keyColumn)
    : m_cursor(database, sql), m_keyColumn(m_cursor.indexOf(keyColumn))
{
}

bool SourceRow::next()
{
    return m_cursor.next();
}

int SourceRow::column(const QString &name) const
{
    const int index = m_cursor.indexOf(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return index;
}

QString SourceRow::stored(int column) const
{
    return m_cursor.storedValue(column).toText();
}

template <class Convert>
auto SourceRow::read(int column, Convert convert) const
{
    try {
        return convert(m_cursor.value(column));
    } catch (const Error &e) {
        throw ColumnError(m_cursor.column(column).name, stored(column), e.message());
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
        // Null stays null instead of becoming 0, which would read as day zero.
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
        // toInteger gives 64 bits; 3000000000 is above 2147483647, throws here, and read turns
        // that into a ColumnError.
        if (i < INT32_MIN || i > INT32_MAX)
            throw ConversionError(QStringLiteral("Not within the range of an integer"));
        return qint32(i);
    });
}

QString SourceRow::name(qint64 rowNumber) const
{
    // A key whose stored value is empty also falls back, giving "row 12".
    const QString key = m_keyColumn < 0 ? QString() : stored(m_keyColumn);
    if (key.isEmpty())
        return QStringLiteral("row %1").arg(rowNumber);
    return QStringLiteral("%1 %2").arg(m_cursor.column(m_keyColumn).name, key);
}
