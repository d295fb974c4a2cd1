#pragma once

#include "core/variant.h"
#include "tabledef.h"

#include <QList>
#include <QString>

// The rows a SELECT returned, held in memory once the statement is finished.
struct ResultSet {
    QList<FieldDef> columns;        // name and type of each result column
    QList<QList<Variant>> rows;

    // The column of that name, compared without regard to case; -1 when none.
    int indexOf(const QString &name) const;
};
