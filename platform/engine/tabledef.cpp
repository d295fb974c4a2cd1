/*
 * Maps each field type to the name stored for it, both ways, and finds a table's fields by name,
 * always comparing without regard to case.
 */
#include "tabledef.h"

namespace {
struct TypeName {
    FieldType type;
    const char *name;
};
constexpr TypeName typeNames[] = {
    {FieldType::String, "String"},   {FieldType::Integer, "Integer"}, {FieldType::Boolean, "Boolean"},
    {FieldType::Currency, "Currency"}, {FieldType::Date, "Date"},     {FieldType::Time, "Time"},
    {FieldType::DateTime, "DateTime"}, {FieldType::Memo, "Memo"},     {FieldType::Float, "Float"},
};
}  // namespace

QString fieldTypeName(FieldType type)
{
    for (const TypeName &t : typeNames)
        if (t.type == type)
            return QString::fromLatin1(t.name);
    return QString();
}

// Leaves *type untouched when no name matches; "integer" finds Integer.
bool fieldTypeFromName(const QString &name, FieldType *type)
{
    for (const TypeName &t : typeNames)
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) {
            *type = t.type;
            return true;
        }
    return false;
}

// The first match wins, so of two names differing only in case the lower index is returned.
int TableDef::indexOf(const QString &fieldName) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const FieldDef *TableDef::field(const QString &fieldName) const
{
    const int i = indexOf(fieldName);
    // Points into fields, so it lasts only while fields is unchanged.
    return i < 0 ? nullptr : &fields[i];
}
