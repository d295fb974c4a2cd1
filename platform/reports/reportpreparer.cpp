#include "reportpreparer.h"

#include "core/error.h"
#include "engine/dataset.h"
#include "printtext.h"
#include "seams/clock.h"
#include "text/datetimetext.h"
#include "text/durationtext.h"
#include "textmeasure.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

constexpr double Tolerance = 0.001;  // millimetres

// The page numbers are known only once every page is laid out: the texts carry these
// marks until then.
const QChar PageMark(0xE000);
const QChar PagesMark(0xE001);

// A band laid out: items placed from the band's top, and its height.
struct Block {
    QList<PreparedItem> items;
    double height = 0;
    bool underDetailHeader = false;  // a page break inside it repeats the detail header

    void append(const Block &below)
    {
        for (PreparedItem item : below.items) {
            item.box.translate(0, height);
            items.append(item);
        }
        height += below.height;
    }
};

double topOf(const PreparedItem &item) { return item.box.normalized().top(); }
double bottomOf(const PreparedItem &item) { return item.box.normalized().bottom(); }

// The running total of one field that the template sums: over the whole report, and over
// the details of the current master record. Money and whole numbers add exactly.
struct Total {
    QString dataSet;
    QString field;
    int line = 0;  // where the template first sums it, for messages
    qint64 reportExact = 0;
    double reportReal = 0;
    qint64 groupExact = 0;
    double groupReal = 0;

    bool matches(const QString &set, const QString &name) const
    {
        return dataSet.compare(set, Qt::CaseInsensitive) == 0 && field.compare(name, Qt::CaseInsensitive) == 0;
    }
};

bool isExact(FieldType type)
{
    return type == FieldType::Currency || type == FieldType::Integer;
}

bool isSummable(FieldType type)
{
    return type != FieldType::String && type != FieldType::Memo && type != FieldType::Boolean;
}

qint64 exactOf(const Variant &value, FieldType type)
{
    return type == FieldType::Currency ? value.toCurrency().scaled() : value.toInteger();
}

Variant totalValue(FieldType type, qint64 exact, double real)
{
    switch (type) {
    case FieldType::Currency: return Currency::fromScaled(exact);
    case FieldType::Integer: return Variant(exact);
    case FieldType::Float: return Variant::real(real);
    default: return Variant::dateTime(real);
    }
}

// An object of a band laid out: its lines (or line), how much taller than its box they are,
// and how far the objects above it that grew push it down.
struct LaidObject {
    LaidObject(const QRectF &templateBox, const QList<PreparedItem> &laidItems) : box(templateBox), items(laidItems)
    {
        for (const PreparedItem &item : items)
            growth = qMax(growth, bottomOf(item) - box.bottom());
    }

    QRectF box;  // as the template places it
    QList<PreparedItem> items;
    double growth = 0;
    double shift = 0;
};

// Sets the shift of every object: the most that an object above it grew, together with its
// own shift. Returns how much the band grew.
double moveDownUnderGrown(QList<LaidObject> &laid)
{
    if (std::all_of(laid.cbegin(), laid.cend(), [](const LaidObject &object) { return object.growth == 0; }))
        return 0;  // the common case: nothing grew, nothing moves
    QList<qsizetype> downwards(laid.size());  // from the top down: shifts above come first
    std::iota(downwards.begin(), downwards.end(), 0);
    std::stable_sort(downwards.begin(), downwards.end(),
                     [&laid](qsizetype a, qsizetype b) { return laid[a].box.top() < laid[b].box.top(); });
    double grown = 0;
    for (qsizetype i = 0; i < downwards.size(); ++i) {
        LaidObject &placed = laid[downwards[i]];
        for (qsizetype j = 0; j < i; ++j) {
            const LaidObject &above = laid[downwards[j]];
            if (above.box.bottom() <= placed.box.top() + Tolerance)
                placed.shift = qMax(placed.shift, above.shift + above.growth);
        }
        grown = qMax(grown, placed.shift + placed.growth);
    }
    return grown;
}

class Preparer {
public:
    Preparer(const ReportTemplate &reportTemplate, const ReportInputs &inputs)
        : m_template(reportTemplate), m_inputs(inputs)
    {
        const QDateTime now = Clock::current().now();
        m_date = DateTimeText::formatDate(DateTimeValue::fromQDateTime(now));
        m_time = DateTimeText::formatTime(DateTimeValue::fromQDateTime(now));
        const QSizeF page = reportTemplate.pageSizeMm();
        const ReportBand *footer = reportTemplate.band(BandKind::PageFooter);
        m_bodyBottom = page.height() - reportTemplate.margins.bottom() - (footer ? footer->height : 0);
        collectTotals();
    }

    PreparedReport run()
    {
        startPage();
        printRecords();
        keepWithHeld(BandKind::ReportSummary);
        release();
        finishPage();
        return result();
    }

private:
    DataSet &dataSet(const QString &name, int line) const
    {
        for (const auto &entry : m_inputs.dataSets)
            if (entry.first.compare(name, Qt::CaseInsensitive) == 0 && entry.second)
                return *entry.second;
        throwTemplateError(m_template.fileName, line, QStringLiteral("unknown data set '%1'").arg(name));
    }

    QString variable(const QString &name) const
    {
        QString value;
        if (m_inputs.variables && m_inputs.variables(name, &value))
            return value;
        if (name == QLatin1String("Title"))
            return m_inputs.title;
        if (name == QLatin1String("Page"))
            return PageMark;
        if (name == QLatin1String("Pages"))
            return PagesMark;
        if (name == QLatin1String("Date"))
            return m_date;
        if (name == QLatin1String("Time"))
            return m_time;
        return QString();
    }

    int fieldIndex(const DataSet &data, const QString &dataSetName, const QString &field, int line) const
    {
        const int index = data.indexOf(field);
        if (index < 0)
            throwTemplateError(m_template.fileName, line,
                               QStringLiteral("field '%1' not found in data set '%2'").arg(field, dataSetName));
        return index;
    }

    static QString printed(const Variant &value, FieldType type, const ReportObject &object)
    {
        return object.duration ? DurationText::ofValue(value) : PrintText::ofValue(value, type);
    }

    QString field(const TextExpression::Part &part, const ReportObject &object) const
    {
        const DataSet &data = dataSet(part.dataSet, object.line);
        if (data.eof())
            return QString();
        const int index = fieldIndex(data, part.dataSet, part.field, object.line);
        return printed(data.value(index), data.fieldDef(index).type, object);
    }

    QString sum(const TextExpression::Part &part, const ReportObject &object, BandKind band) const
    {
        const DataSet &data = dataSet(part.dataSet, object.line);
        const FieldType type = data.fieldDef(fieldIndex(data, part.dataSet, part.field, object.line)).type;
        const Total &total = *std::find_if(m_totals.cbegin(), m_totals.cend(), [&](const Total &t) {
            return t.matches(part.dataSet, part.field);
        });
        const bool group = band == BandKind::DetailFooter;
        return printed(totalValue(type, group ? total.groupExact : total.reportExact,
                                  group ? total.groupReal : total.reportReal),
                       type, object);
    }

    QString textOf(const ReportObject &object, BandKind band) const
    {
        return object.content.evaluate([&](const TextExpression::Part &part) {
            switch (part.kind) {
            case TextExpression::Part::Kind::Field: return field(part, object);
            case TextExpression::Part::Kind::Sum: return sum(part, object, band);
            default: return variable(part.text);
            }
        });
    }

    void collectTotals()
    {
        for (const ReportBand &band : m_template.bands)
            for (const ReportObject &object : band.objects)
                for (const TextExpression::Part &part : object.content.parts())
                    if (part.kind == TextExpression::Part::Kind::Sum
                        && std::none_of(m_totals.cbegin(), m_totals.cend(),
                                        [&](const Total &t) { return t.matches(part.dataSet, part.field); }))
                        m_totals.append(Total{part.dataSet, part.field, object.line});
    }

    // Adds the current record of the data set to the totals of its fields.
    void addToTotals(const QString &dataSetName, const DataSet &data)
    {
        for (Total &total : m_totals) {
            if (total.dataSet.compare(dataSetName, Qt::CaseInsensitive) != 0)
                continue;
            const int index = fieldIndex(data, total.dataSet, total.field, total.line);
            const FieldType type = data.fieldDef(index).type;
            if (!isSummable(type))
                throwTemplateError(m_template.fileName, total.line,
                                   QStringLiteral("field '%1' of data set '%2' holds no numbers to total")
                                       .arg(total.field, total.dataSet));
            const Variant value = data.value(index);
            if (value.isBlank())
                continue;
            if (isExact(type)) {
                const qint64 exact = exactOf(value, type);
                add(&total.reportExact, exact, total);
                add(&total.groupExact, exact, total);
            } else {
                total.reportReal += value.toDouble();
                total.groupReal += value.toDouble();
            }
        }
    }

    // Money and whole numbers are 64-bit: a total past that range is refused, never wrapped.
    static void add(qint64 *sum, qint64 value, const Total &total)
    {
        if (__builtin_add_overflow(*sum, value, sum))
            throw Refusal(QStringLiteral("The total of %1 is too large: it lies outside the range of the values it "
                                         "adds up.\nPrint fewer rows, for a shorter period or fewer projects.")
                              .arg(total.field));
    }

    void startGroup()
    {
        for (Total &total : m_totals) {
            total.groupExact = 0;
            total.groupReal = 0;
        }
    }

    PreparedItem itemOf(const ReportObject &object, const QRectF &box, const QString &text) const
    {
        PreparedItem item;
        item.box = box.translated(m_template.margins.left(), 0);
        item.text = text;
        item.font = object.font;
        item.alignment = object.alignment;
        return item;
    }

    // The lines of a text object, each in a box one line high: a text that fits on one line
    // keeps its box; more lines run down from where the first would sit (a memo's from the
    // box's top).
    QList<PreparedItem> textItems(const ReportObject &object, BandKind band) const
    {
        const QString text = textOf(object, band);
        if (object.oneLine)
            return {itemOf(object, object.box, TextMeasure::singleLine(text, object.font, object.box.width()))};
        const QStringList lines = TextMeasure::wrap(text, object.font, object.box.width());
        if (lines.size() == 1 && object.kind == ReportObject::Kind::Text)
            return {itemOf(object, object.box, lines.first())};
        const double lineHeight = TextMeasure::lineHeight(object.font);
        const double firstTop = object.kind == ReportObject::Kind::Memo
                                    ? object.box.top()
                                    : object.box.top() + qMax(0.0, (object.box.height() - lineHeight) / 2);
        QList<PreparedItem> items;
        QRectF box(QPointF(object.box.left(), firstTop), QSizeF(object.box.width(), lineHeight));
        for (const QString &line : lines) {
            items << itemOf(object, box, line);
            box.translate(0, lineHeight);
        }
        return items;
    }

    QList<PreparedItem> itemsOf(const ReportObject &object, BandKind band) const
    {
        if (object.kind != ReportObject::Kind::Line)
            return textItems(object, band);
        PreparedItem item = itemOf(object, object.box, QString());
        item.kind = PreparedItem::Kind::Line;
        return {item};
    }

    // Lays the band's objects out. An object that needs more room than its box grows
    // downwards; every object under it moves down by as much, and so does the band's foot.
    Block blockOf(BandKind kind) const
    {
        Block block;
        const ReportBand *band = m_template.band(kind);
        if (!band)
            return block;
        QList<LaidObject> laid;
        for (const ReportObject &object : band->objects)
            laid.append(LaidObject(object.box.normalized(), itemsOf(object, kind)));
        block.height = band->height + moveDownUnderGrown(laid);
        for (const LaidObject &placed : std::as_const(laid)) {
            for (PreparedItem item : placed.items) {
                item.box.translate(0, placed.shift);
                block.items << item;
                block.height = qMax(block.height, bottomOf(item));
            }
        }
        return block;
    }

    void placeAt(const Block &block, double top)
    {
        for (PreparedItem item : block.items) {
            item.box.translate(0, top);
            m_pages.last().items.append(item);
        }
    }

    void placeHeader(BandKind kind)
    {
        const Block block = blockOf(kind);
        placeAt(block, m_cursor);
        m_cursor += block.height;
    }

    void startPage()
    {
        if (!m_pages.isEmpty())
            finishPage();
        m_pages.append(PreparedPage());
        m_cursor = m_template.margins.top();
        if (m_pages.size() == 1)
            placeHeader(BandKind::ReportTitle);
        placeHeader(BandKind::PageHeader);
        placeHeader(BandKind::ColumnHeader);
        if (m_inDetail)
            placeHeader(BandKind::DetailHeader);
        m_bodyTop = m_cursor;
    }

    void finishPage() { placeAt(blockOf(BandKind::PageFooter), m_bodyBottom); }

    // Where a block too tall for the rest of the page is cut: above the first item that
    // does not fit, so that no text is cut through.
    static double cutOf(const Block &block, double room)
    {
        double cut = block.height;
        for (const PreparedItem &item : block.items)
            if (bottomOf(item) > room + Tolerance)
                cut = qMin(cut, topOf(item));
        return cut;
    }

    // Places the block under what the page holds; a block taller than the room left goes
    // to the next page, and one taller than a whole page is cut between its lines.
    void flow(Block block)
    {
        while (true) {
            const double room = m_bodyBottom - m_cursor;
            if (block.height <= room + Tolerance) {
                placeAt(block, m_cursor);
                m_cursor += block.height;
                return;
            }
            const bool pageHoldsBody = m_cursor > m_bodyTop + Tolerance;
            const bool fitsEmptyPage = block.height <= m_bodyBottom - m_bodyTop + Tolerance;
            const double cut = cutOf(block, room);
            if (pageHoldsBody && (fitsEmptyPage || cut <= Tolerance)) {
                startPage();
                continue;
            }
            if (cut <= Tolerance) {
                // One object taller than a page: printed as it stands.
                placeAt(block, m_cursor);
                m_cursor += block.height;
                return;
            }
            Block rest;
            Block head;
            for (const PreparedItem &item : block.items)
                (topOf(item) < cut - Tolerance ? head : rest).items.append(item);
            placeAt(head, m_cursor);
            for (PreparedItem &item : rest.items)
                item.box.translate(0, -cut);
            rest.height = block.height - cut;
            startPage();
            block = rest;
        }
    }

    // The last record printed is held back until the next one comes, so that a total that
    // follows it can go with it and never stands alone at the top of a page.
    void hold(const Block &block)
    {
        release();
        m_held = block;
    }

    void keepWithHeld(BandKind kind)
    {
        if (!m_template.band(kind))
            return;
        if (m_held)
            m_held->append(blockOf(kind));
        else
            hold(blockOf(kind));
    }

    void release()
    {
        if (!m_held)
            return;
        m_inDetail = m_held->underDetailHeader;
        flow(*m_held);
        m_inDetail = false;
        m_held.reset();
    }

    void printRecords()
    {
        const ReportBand *master = m_template.band(BandKind::MasterData);
        if (!master)
            return;
        DataSet &masterData = dataSet(master->dataSetName, master->line);
        const ReportBand *detail = m_template.band(BandKind::DetailData);
        DataSet *detailData = detail ? &dataSet(detail->dataSetName, detail->line) : nullptr;
        const int masterRecord = masterData.recNo();
        const int detailRecord = detailData ? detailData->recNo() : 0;
        for (masterData.first(); !masterData.eof(); masterData.next()) {
            startGroup();
            addToTotals(master->dataSetName, masterData);
            hold(blockOf(BandKind::MasterData));
            if (detailData)
                printDetails(*detail, *detailData);
        }
        masterData.setRecNo(masterRecord);
        if (detailData)
            detailData->setRecNo(detailRecord);
    }

    void printDetails(const ReportBand &band, DataSet &data)
    {
        data.first();
        if (data.eof())
            return;
        addToTotals(band.dataSetName, data);
        // The detail header goes with the first record, never alone at the foot of a page.
        Block first = blockOf(BandKind::DetailHeader);
        first.append(blockOf(BandKind::DetailData));
        hold(first);
        for (data.next(); !data.eof(); data.next()) {
            addToTotals(band.dataSetName, data);
            Block record = blockOf(BandKind::DetailData);
            record.underDetailHeader = true;
            hold(record);
        }
        keepWithHeld(BandKind::DetailFooter);
    }

    PreparedReport result()
    {
        PreparedReport report;
        report.title = m_inputs.title;
        report.pageSize = m_template.pageSize;
        report.orientation = m_template.orientation;
        const QString pages = QString::number(m_pages.size());
        for (qsizetype i = 0; i < m_pages.size(); ++i) {
            const QString page = QString::number(i + 1);
            for (PreparedItem &item : m_pages[i].items)
                item.text.replace(PageMark, page).replace(PagesMark, pages);
        }
        report.pages = m_pages;
        return report;
    }

    const ReportTemplate &m_template;
    const ReportInputs &m_inputs;
    QString m_date;
    QString m_time;
    QList<PreparedPage> m_pages;
    QList<Total> m_totals;
    double m_cursor = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    bool m_inDetail = false;
    std::optional<Block> m_held;
};

}  // namespace

PreparedReport prepareReport(const ReportTemplate &reportTemplate, const ReportInputs &inputs)
{
    return Preparer(reportTemplate, inputs).run();
}
