#pragma once

#include "core/variant.h"

#include <QList>
#include <QStringList>
#include <functional>

class TableFolder;
class SourceRow;

// Where a conversion reports: each log line, and now and then the rows a step has written.
struct ConversionSink {
    std::function<void(const QString &line)> writeLog;
    std::function<void(const QString &table, qint64 rows)> progress;
};

// One destination column and how its value comes from the current source row.
struct ColumnMapping {
    QString column;
    std::function<Variant()> value;
};

// One conversion step: reads a previous-version table forward only and appends one row to
// a current table per source row, setting the columns in the order of its mapping.
// Rows are committed in batches; when a row fails, the rows before it are committed and
// the error, which names the step, the row by its key, the column and its value, is
// thrown on.
struct ConversionStep {
    QString sourceTable;       // "CLIENT"; the step logs "Converting CLIENT..."
    QStringList sql;
    QString destinationTable;
    // The source column that names a row in errors.
    QString keyColumn;
    // Builds the mapping once the source's columns are known (at its first row): it looks
    // the columns up there, so a missing one is found before anything is written.
    std::function<QList<ColumnMapping>(const SourceRow &row)> mapping;
    // Rows per commit. A commit writes every index page the batch touched to the journal
    // and syncs it twice; with keys spread at random (new GUIDs) a batch touches most of the
    // key index, so a few large batches cost far less than many small ones (a million
    // timesheets in four batches take a fifth less time than in ten).
    int batchRows = 250000;

    void run(TableFolder &source, TableFolder &destination, const ConversionSink &sink) const;
};
