/*
 * Finds a field by scanning fieldDef names in order without regard to case, so the first of two
 * fields sharing a name wins, and throws the two reading errors from one place.
 */
#include "dataset.h"

#include "core/error.h"

int DataSet::indexOf(const QString &name) const
{
    for (int i = 0; i < fieldCount(); ++i)
        if (fieldDef(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int DataSet::requireField(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return i;
}

void DataSet::throwClosed()
{
    throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void DataSet::throwNoRecord()
{
    throw DatabaseError(QStringLiteral("The dataset has no current record"));
}

