/*
 * Supports the parsed report template: a table maps each band kind to its name in the template
 * file, ReportTemplate answers its bands and turned page size, and throwTemplateError builds the
 * error text shared by the loader.
 */
#include "reporttemplate.h"

#include "core/error.h"

#include <array>

namespace {

struct BandName {
    BandKind kind;
    const char *name;
};

// Held in enum order; bandKindFromName matches these names without regard to case, and
// bandKindName returns them as written here.
constexpr std::array<BandName, 9> bandNames{{
    {BandKind::ReportTitle, "ReportTitle"},
    {BandKind::PageHeader, "PageHeader"},
    {BandKind::ColumnHeader, "ColumnHeader"},
    {BandKind::MasterData, "MasterData"},
    {BandKind::DetailHeader, "DetailHeader"},
    {BandKind::DetailData, "DetailData"},
    {BandKind::DetailFooter, "DetailFooter"},
    {BandKind::ReportSummary, "ReportSummary"},
    {BandKind::PageFooter, "PageFooter"},
}};

}  // namespace

QFont ReportFont::toQFont() const
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Returns the first band of the kind; the loader refuses a second band of the same kind.
const ReportBand *ReportTemplate::band(BandKind kind) const
{
    for (const ReportBand &band : bands)
        if (band.kind == kind)
            return &band;
    return nullptr;
}

QSizeF ReportTemplate::pageSizeMm() const
{
    const QSizeF size = QPageSize(pageSize).size(QPageSize::Millimeter);
    // For example, A4 is 210 × 297 mm and becomes 297 × 210 in landscape.
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

QString bandKindName(BandKind kind)
{
    for (const BandName &entry : bandNames)
        if (entry.kind == kind)
            return QLatin1String(entry.name);
    // An empty string for a kind that is not in the table.
    return QString();
}

bool bandKindFromName(const QString &name, BandKind *kind)
{
    for (const BandName &entry : bandNames) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            *kind = entry.kind;
            return true;
        }
    }
    // On false, *kind is left unchanged.
    return false;
}

void throwTemplateError(const QString &fileName, int line, const QString &message)
{
    throw Error(QStringLiteral("Error in report template %1, line %2: %3").arg(fileName).arg(line).arg(message));
}
