#include "conversionstep.h"

#include "engine/database.h"
#include "engine/table.h"
#include "sourcerow.h"
#include "tablefolder.h"

#include <exception>

namespace {
constexpr int ProgressRows = 1000;

// An error already worded with the step, row and column it arose at.
class StepError : public Error {
public:
    using Error::Error;
};

// The engine's words without the SQL text it adds for a programmer: the step, row and
// column say where the error arose.
QString withoutSql(const QString &message)
{
    return message.section(QStringLiteral("\nSQL: "), 0, 0);
}

class StepWriter {
public:
    StepWriter(const QString &step, Table &table, const QList<ColumnMapping> &columns, const SourceRow &row)
        : m_step(step), m_table(table), m_columns(columns), m_row(row)
    {
        for (const ColumnMapping &c : columns)
            m_fields.append(m_table.requireField(c.column));
    }

    void write(qint64 rowNumber)
    {
        m_table.append();
        for (int i = 0; i < m_columns.size(); ++i) {
            const ColumnMapping &c = m_columns[i];
            Variant value;
            try {
                value = c.value();
            } catch (const ColumnError &e) {
                fail(rowNumber, e.column(), e.value(), e.message());
            } catch (const Error &e) {
                fail(rowNumber, c.column, QString(), e.message());
            }
            try {
                m_table.setValue(m_fields[i], value);
            } catch (const Error &e) {
                fail(rowNumber, c.column, value.toText(), e.message());
            }
        }
        try {
            m_table.post();
        } catch (const Error &e) {
            fail(rowNumber, QString(), QString(), e.message());
        }
    }

private:
    // "Converting TIMESHEET, TIMESHEETID 12, STARTTIME "2023-03-15": ...": the row by its key,
    // the column and the value it holds.
    [[noreturn]] void fail(qint64 rowNumber, const QString &column, const QString &value, const QString &message)
    {
        m_table.cancel();
        QString where = m_step + QStringLiteral(", ") + m_row.name(rowNumber);
        if (!column.isEmpty())
            where += QStringLiteral(", ") + column;
        if (!value.isEmpty())
            where += QStringLiteral(" \"%1\"").arg(value);
        throw StepError(where + QStringLiteral(": ") + withoutSql(message));
    }

    const QString &m_step;
    Table &m_table;
    const QList<ColumnMapping> &m_columns;
    const SourceRow &m_row;
    QList<int> m_fields;  // the destination field of each column
};

// Writes the rows from the cursor's current one to its end, a batch per transaction.
// A failure ends the batch it arose in with the rows before it committed, then is thrown.
void writeInBatches(Database &database, SourceRow &rows, StepWriter &writer, int batchRows,
                    const std::function<void(qint64)> &progress)
{
    qint64 written = 0;
    bool more = true;
    std::exception_ptr failure;
    while (more && !failure) {
        try {
            database.transaction([&] {
                for (int n = 0; more && n < batchRows; ++n) {
                    try {
                        writer.write(written + 1);
                        ++written;
                        if (written % ProgressRows == 0)
                            progress(written);
                        more = rows.next();
                    } catch (...) {
                        failure = std::current_exception();
                        return;
                    }
                }
            });
        } catch (...) {
            // A commit that fails after a failed row: the row's error is the one to show.
            if (!failure)
                throw;
        }
    }
    progress(written);
    if (failure)
        std::rethrow_exception(failure);
}
}  // namespace

void ConversionStep::run(TableFolder &sourceFolder, TableFolder &destination, const ConversionSink &sink) const
{
    const QString step = QStringLiteral("Converting ") + sourceTable;
    sink.writeLog(step + QStringLiteral("..."));
    sink.progress(sourceTable, 0);
    try {
        Database &source = sourceFolder.open();
        source.tableDef(sourceTable);  // throws when the source lacks the table
        SourceRow rows(source, sql.join(QLatin1Char('\n')), keyColumn);
        if (!rows.next())
            return;
        const QList<ColumnMapping> columns = mapping(rows);
        Database &target = destination.open();
        Table table(target.name());
        table.setTableName(destinationTable);
        table.open();
        StepWriter writer(step, table, columns, rows);
        writeInBatches(target, rows, writer, batchRows, [&](qint64 written) { sink.progress(sourceTable, written); });
    } catch (const StepError &) {
        throw;
    } catch (const Error &e) {
        throw StepError(step + QStringLiteral(": ") + withoutSql(e.message()));
    }
}
