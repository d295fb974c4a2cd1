/*
 * Holds a table's rows in memory as lists of Variant, one per field, with a single buffer for the
 * record being inserted or edited. open starts with no rows in Browse state. append and edit fill
 * the buffer, setValue changes it, and post copies it into the rows while cancel drops it. value
 * reads the buffer while editing and the current row otherwise. The current row may equal the row
 * count, which puts it past the last row. recordChanged reports moves and state changes, and
 * valueChanged reports only real changes to a value.
 */
#include "memorydata.h"

#include "core/error.h"
#include "statement.h"

MemoryData::MemoryData(QObject *parent) : QObject(parent) {}

void MemoryData::setFields(const QList<FieldDef> &fields)
{
    // Rows and the buffer are laid out by position in this list, so changing it while open would
    // misalign them.
    if (isOpen())
        throw DatabaseError(QStringLiteral("Cannot change the fields of an open dataset"));
    m_fields = fields;
}

void MemoryData::addField(const QString &name, FieldType type, int size)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    // Field numbers are 1-based positions: with two fields defined, the new one gets 3.
    f.number = int(m_fields.size()) + 1;
    // Going through setFields makes addField fail on an open dataset too, and leaves m_fields
    // untouched when it throws.
    QList<FieldDef> fields = m_fields;
    fields.append(f);
    setFields(fields);
}

void MemoryData::open()
{
    // Reopening an open dataset keeps its rows; otherwise it starts empty.
    if (isOpen())
        return;
    m_rows.clear();
    m_row = 0;
    m_state = State::Browse;
    emit recordChanged();
}

void MemoryData::close()
{
    // Fields survive close, so a later open gives an empty table of the same fields. No signal is
    // emitted here.
    m_rows.clear();
    m_buffer.clear();
    m_row = 0;
    m_state = State::Inactive;
}

void MemoryData::requireOpen() const
{
    if (!isOpen())
        throwClosed();
}

void MemoryData::requireEditing() const
{
    if (!isEditing())
        throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
}

void MemoryData::append()
{
    requireOpen();
    // A pending insert or edit is saved rather than lost when another record is appended.
    if (isEditing())
        post();
    m_buffer = QList<Variant>(m_fields.size(), Variant::null());
    m_state = State::Insert;
    emit recordChanged();
}

void MemoryData::edit()
{
    requireOpen();
    if (isEditing())
        return;
    if (eof())
        throw DatabaseError(QStringLiteral("The dataset has no current record to edit"));
    m_buffer = m_rows.at(m_row);
    m_state = State::Edit;
}

void MemoryData::post()
{
    requireEditing();
    if (m_state == State::Insert) {
        m_rows.append(m_buffer);
        // The posted record becomes current: with 3 rows, it is row 3.
        m_row = int(m_rows.size()) - 1;
    } else {
        m_rows[m_row] = m_buffer;
    }
    m_buffer.clear();
    m_state = State::Browse;
    emit recordChanged();
}

void MemoryData::cancel()
{
    if (!isEditing())
        return;
    m_buffer.clear();
    m_state = State::Browse;
    emit recordChanged();
}

void MemoryData::deleteRecord()
{
    requireOpen();
    // A pending edit or unposted insert is dropped first, so the row deleted is always a stored
    // one.
    cancel();
    if (eof())
        throw DatabaseError(QStringLiteral("The dataset has no current record to delete"));
    m_rows.removeAt(m_row);
    // The next row moves into place; deleting row 2 of 3 leaves m_row at 2, equal to the new
    // count, past the last row.
    m_row = qMin(m_row, int(m_rows.size()));
    emit recordChanged();
}

void MemoryData::setValue(const QString &field, const Variant &value)
{
    setValue(requireField(field), value);
}

void MemoryData::setValue(int index, const Variant &value)
{
    requireEditing();
    // The comparison uses the stored form, so with size 3 and "abc" held, assigning "abcd" stores
    // "abc" and emits nothing.
    const Variant stored = storedForm(value, m_fields.at(index));
    if (m_buffer[index] == stored)
        return;
    m_buffer[index] = stored;
    emit valueChanged(m_fields.at(index).name);
}

Variant MemoryData::value(int index) const
{
    requireOpen();
    // While editing, the buffer is read even though no stored row may be current, as after append.
    if (isEditing())
        return m_buffer.at(index);
    if (eof())
        throwNoRecord();
    return m_rows.at(m_row).at(index);
}

void MemoryData::setRecNo(int row)
{
    requireOpen();
    if (isEditing())
        post();
    // Row may equal the count (past the last row): with 3 rows, 10 becomes 3 and -5 becomes 0.
    m_row = qBound(0, row, int(m_rows.size()));
    emit recordChanged();
}
