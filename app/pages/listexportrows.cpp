/*
 * Adapts a list cursor to the export's row interface. columns describes each cursor field by name,
 * export kind and size, and rowCount reports the cursor's record count. next fills a caller's row
 * with one record at a time. Its first call moves the cursor to the first record and each later
 * call advances it, so the rows are read once from the top.
 */
#include "listexportrows.h"

namespace {
ExportKind kindOf(const FieldDef &field, const QStringList &durationFields)
{
    switch (field.type) {
    case FieldType::String: return ExportKind::Text;
    case FieldType::Memo: return ExportKind::Memo;
    case FieldType::Integer: return ExportKind::Integer;
    case FieldType::Float: return ExportKind::Number;
    case FieldType::Currency: return ExportKind::Money;
    case FieldType::Boolean: return ExportKind::Boolean;
    case FieldType::Date: return ExportKind::Date;
    case FieldType::Time: return ExportKind::Time;
    case FieldType::DateTime:
        // A date-time field named in the duration list, in any letter case, is exported as a
        // length of time; the rest as moments.
        return durationFields.contains(field.name, Qt::CaseInsensitive) ? ExportKind::Duration : ExportKind::DateTime;
    }
    return ExportKind::Text;
}
}  // namespace

TListExportRows::TListExportRows(const ListCursor &Rows, const QStringList &DurationFields)
    : FRows(Rows), FDurationFields(DurationFields)
{
}

QList<ExportColumn> TListExportRows::columns() const
{
    QList<ExportColumn> columns;
    for (int i = 0; i < FRows.fieldCount(); ++i) {
        const FieldDef field = FRows.fieldDef(i);
        columns.append({field.name, kindOf(field, FDurationFields), field.size});
    }
    return columns;
}

qint64 TListExportRows::rowCount() const
{
    return FRows.recordCount();
}

bool TListExportRows::next(QList<Variant> &row)
{
    if (FStarted)
        FRows.next();
    else
        FRows.first();
    FStarted = true;
    // Returns false once the cursor passes its last record, and at once when it has none; the row
    // is left untouched then.
    if (FRows.eof())
        return false;
    row.resize(FRows.fieldCount());
    for (int i = 0; i < row.size(); ++i)
        row[i] = FRows.value(i);
    return true;
}
