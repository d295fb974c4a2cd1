#include "reportpreparer.h"

#include "engine/dataset.h"
#include "printtext.h"
#include "seams/clock.h"
#include "text/datetimetext.h"
#include "textmeasure.h"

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
    }

    PreparedReport run()
    {
        startPage();
        printRecords();
        flowBand(BandKind::ReportSummary);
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

    QString field(const TextExpression::Part &part, int line) const
    {
        const DataSet &data = dataSet(part.dataSet, line);
        if (data.eof())
            return QString();
        const int index = data.indexOf(part.field);
        if (index < 0)
            throwTemplateError(m_template.fileName, line,
                               QStringLiteral("field '%1' not found in data set '%2'").arg(part.field, part.dataSet));
        return PrintText::ofValue(data.value(index), data.fieldDef(index).type);
    }

    QString textOf(const ReportObject &object) const
    {
        return object.content.evaluate([&](const TextExpression::Part &part) {
            return part.kind == TextExpression::Part::Kind::Field ? field(part, object.line) : variable(part.text);
        });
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

    void addObject(const ReportObject &object, Block *block) const
    {
        switch (object.kind) {
        case ReportObject::Kind::Text:
            block->items << itemOf(object, object.box,
                                   TextMeasure::singleLine(textOf(object), object.font, object.box.width()));
            break;
        case ReportObject::Kind::Memo: {
            const double lineHeight = TextMeasure::lineHeight(object.font);
            QRectF box(object.box.topLeft(), QSizeF(object.box.width(), lineHeight));
            for (const QString &line : TextMeasure::wrap(textOf(object), object.font, object.box.width())) {
                block->items << itemOf(object, box, line);
                box.translate(0, lineHeight);
            }
            break;
        }
        case ReportObject::Kind::Line: {
            PreparedItem item = itemOf(object, object.box, QString());
            item.kind = PreparedItem::Kind::Line;
            block->items << item;
            break;
        }
        }
    }

    Block blockOf(BandKind kind) const
    {
        Block block;
        const ReportBand *band = m_template.band(kind);
        if (!band)
            return block;
        block.height = band->height;
        for (const ReportObject &object : band->objects)
            addObject(object, &block);
        for (const PreparedItem &item : block.items)
            block.height = qMax(block.height, bottomOf(item));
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

    void flowBand(BandKind kind)
    {
        if (m_template.band(kind))
            flow(blockOf(kind));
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
            flowBand(BandKind::MasterData);
            if (detailData)
                printDetails(*detailData);
        }
        masterData.setRecNo(masterRecord);
        if (detailData)
            detailData->setRecNo(detailRecord);
    }

    void printDetails(DataSet &data)
    {
        data.first();
        if (data.eof())
            return;
        // The detail header goes with the first record, never alone at the foot of a page.
        Block first = blockOf(BandKind::DetailHeader);
        first.append(blockOf(BandKind::DetailData));
        flow(first);
        m_inDetail = true;
        for (data.next(); !data.eof(); data.next())
            flowBand(BandKind::DetailData);
        m_inDetail = false;
        flowBand(BandKind::DetailFooter);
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
    double m_cursor = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    bool m_inDetail = false;
};

}  // namespace

PreparedReport prepareReport(const ReportTemplate &reportTemplate, const ReportInputs &inputs)
{
    return Preparer(reportTemplate, inputs).run();
}
