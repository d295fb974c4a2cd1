#pragma once

#include "engine/listdata.h"
#include "export/exportrows.h"

#include <QStringList>

// The rows of a list as an export reads them: every field of the list in the list's field
// order (keys and links too), headed by the field names, each written as its type says.
// The rows come through a cursor, so a list of any length is exported without being held.
class TListExportRows : public ExportRows {
public:
    // DurationFields: the date-time fields that hold a length of time, not a moment.
    TListExportRows(const ListCursor &Rows, const QStringList &DurationFields);

    QList<ExportColumn> columns() const override;
    qint64 rowCount() const override;
    bool next(QList<Variant> &row) override;

private:
    ListCursor FRows;
    QStringList FDurationFields;
    bool FStarted = false;
};
