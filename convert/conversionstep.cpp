#include "conversionstep.h"

#include "engine/cursor.h"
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
    StepWriter(const QString &step, Table &table, const QList<ColumnMapping> &columns)
        : m_step(step), m_table(table), m_columns(columns)
    {
        for (const ColumnMapping &c : columns)
            m_fields.append(m_table.requireField(c.column));
    }

    void write(qint64 rowNumber)
    {
        m_table.append();
        for (int i = 0; i < m_columns.size(); ++i) {
            const ColumnMapping &c = m_columns[i];
            try {
                m_table.setValue(m_fields[i], c.value());
            } catch (const ColumnError &e) {
                fail(rowNumber, e.column(), e.message());
            } catch (const Error &e) {
                fail(rowNumber, c.column, e.message());
            }
        }
        try {
            m_table.post();
        } catch (const Error &e) {
            fail(rowNumber, QString(), e.message());
        }
    }

private:
    [[noreturn]] void fail(qint64 rowNumber, const QString &column, const QString &message)
    {
        m_table.cancel();
        const QString where = column.isEmpty() ? QString() : QStringLiteral(", ") + column;
        throw StepError(QStringLiteral("%1, row %2%3: %4").arg(m_step).arg(rowNumber).arg(where, withoutSql(message)));
    }

    const QString &m_step;
    Table &m_table;
    const QList<ColumnMapping> &m_columns;
    QList<int> m_fields;  // the destination field of each column
};

// Writes the rows from the cursor's current one to its end, a batch per transaction.
// A failure ends the batch it arose in with the rows before it committed, then is thrown.
void writeInBatches(Database &database, Cursor &rows, StepWriter &writer, int batchRows,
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
        source.tableDef(sourceTable);
        Cursor rows(source, sql.join(QLatin1Char('\n')));
        rows.open();
        if (!rows.next())
            return;
        const SourceRow row(rows);
        const QList<ColumnMapping> columns = mapping(row);
        Database &target = destination.open();
        Table table(target.name());
        table.setTableName(destinationTable);
        table.open();
        StepWriter writer(step, table, columns);
        writeInBatches(target, rows, writer, batchRows, [&](qint64 written) { sink.progress(sourceTable, written); });
    } catch (const StepError &) {
        throw;
    } catch (const Error &e) {
        throw StepError(step + QStringLiteral(": ") + withoutSql(e.message()));
    }
}
