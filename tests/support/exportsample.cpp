/*
 * Provides SampleRows, an ExportRows that makes each row on demand through a callback, handing
 * rows out once in index order. A beforeRow hook runs just before each row is given out, and the
 * count rowCount() reports can be set apart from the true count. awkwardRows and awkwardTexts pair
 * each awkward value with the text it should read as, column by column.
 */
#include "exportsample.h"

#include "core/datetime.h"

SampleRows::SampleRows(QList<ExportColumn> columns, qint64 count, MakeRow makeRow)
    : m_columns(std::move(columns)), m_count(count), m_reportedCount(count), m_makeRow(std::move(makeRow))
{
}

SampleRows::SampleRows(QList<ExportColumn> columns, QList<QList<Variant>> rows)
    : SampleRows(std::move(columns), rows.size(), [rows](qint64 index) { return rows.at(index); })
{
}

bool SampleRows::next(QList<Variant> &row)
{
    // Once count rows have been given, next() returns false and row keeps its old contents.
    if (m_next >= m_count)
        return false;
    if (beforeRow)
        beforeRow(m_next);
    row = m_makeRow(m_next++);
    return true;
}

SampleRows awkwardRows()
{
    const QList<ExportColumn> columns = {
        {QStringLiteral("Client, \"Name\""), ExportKind::Text},
        {QStringLiteral("Notes"), ExportKind::Memo},
        {QStringLiteral("Hours"), ExportKind::Duration},
        {QStringLiteral("Amount"), ExportKind::Money},
        {QStringLiteral("Billable"), ExportKind::Boolean},
        {QStringLiteral("Date"), ExportKind::Date},
        {QStringLiteral("Start"), ExportKind::Time},
        {QStringLiteral("Count"), ExportKind::Integer},
    };
    // 25.0/24 of a day is 25 hours ("25:00"), and 0.5/24 is 30 minutes ("0:30"). In
    // ten-thousandths, 12345000 is 1234.50 and 123456 is 12.3456. The third row's nulls read as
    // eight empty strings.
    const QList<QList<Variant>> rows = {
        {QStringLiteral("O'Brien, \"Jr\""), QStringLiteral("line one\r\nline two\tafter a tab; semi"),
         Variant::dateTime(25.0 / 24), Currency::fromScaled(12345000), true,
         Variant::dateTime(DateTimeValue::encodeDate(2026, 3, 2)), Variant::dateTime(DateTimeValue::encodeTime(13, 45)),
         7},
        {QStringLiteral("Müller & Söhne <b>"), QStringLiteral("€ 中文 가 \\ {braces}\nLF only"), Variant::dateTime(0.5 / 24),
         Currency::fromScaled(123456), false, Variant::dateTime(DateTimeValue::encodeDate(1999, 12, 31)),
         Variant::dateTime(DateTimeValue::encodeTime(0, 5)), -12},
        {Variant::null(), Variant::null(), Variant::null(), Variant::null(), Variant::null(), Variant::null(),
         Variant::null(), Variant::null()},
    };
    return SampleRows(columns, rows);
}

QList<QStringList> awkwardTexts()
{
    // The first row holds the column titles, in the same order as the columns.
    return {
        {QStringLiteral("Client, \"Name\""), QStringLiteral("Notes"), QStringLiteral("Hours"), QStringLiteral("Amount"),
         QStringLiteral("Billable"), QStringLiteral("Date"), QStringLiteral("Start"), QStringLiteral("Count")},
        {QStringLiteral("O'Brien, \"Jr\""), QStringLiteral("line one\r\nline two\tafter a tab; semi"),
         QStringLiteral("25:00"), QStringLiteral("1234.50"), QStringLiteral("True"), QStringLiteral("2/03/2026"),
         QStringLiteral("13:45"), QStringLiteral("7")},
        {QStringLiteral("Müller & Söhne <b>"), QStringLiteral("€ 中文 가 \\ {braces}\nLF only"), QStringLiteral("0:30"),
         QStringLiteral("12.3456"), QStringLiteral("False"), QStringLiteral("31/12/1999"), QStringLiteral("00:05"),
         QStringLiteral("-12")},
        QStringList(8, QString()),
    };
}
