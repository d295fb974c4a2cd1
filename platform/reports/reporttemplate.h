#pragma once

#include "textexpression.h"

#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

// What a report template holds once it is read (see templateloader.h for the file format).
// Lengths are millimetres.

struct ReportFont {
    QString family = QStringLiteral("Sans Serif");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;

    QFont toQFont() const;
};

// The bands, in the order in which they are listed in a template's documentation.
enum class BandKind {
    ReportTitle,    // once, at the top of the first page
    PageHeader,     // at the top of every page
    ColumnHeader,   // under the page header on every page: the captions of a list
    MasterData,     // once per record of its data set
    DetailHeader,   // before the detail records of a master record, again on each new page
    DetailData,     // once per record of its data set, for each master record
    DetailFooter,   // after the detail records of a master record
    ReportSummary,  // once, after the last record
    PageFooter,     // at the bottom of every page; it keeps its height
};

struct ReportObject {
    enum class Kind {
        // Wrapped to its width, keeping its line breaks; its band grows to hold every line. A
        // text that fits on one line sits in its box as the box's alignment says; one that
        // does not goes on line under line from there.
        Text,
        Memo,  // as a text, but its lines always run down from the box's top

        Line,  // a straight line from the box's top-left to its bottom-right corner
    };
    Kind kind = Kind::Text;
    QRectF box;  // relative to the band's top-left corner
    TextExpression content;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool duration = false;  // date-time values print as hours and minutes (DurationText::ofValue)
    bool oneLine = false;   // never wrapped: line breaks become blanks, a text too long is cut with "…"
    int line = 0;           // its line in the template file, for messages
};

struct ReportBand {
    BandKind kind = BandKind::MasterData;
    QString dataSetName;  // the data bands only
    double height = 0;
    QList<ReportObject> objects;
    int line = 0;
};

struct ReportTemplate {
    QString fileName;  // the file it was read from (native separators), for messages
    QString title;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(15, 15, 15, 15);
    ReportFont font;
    QList<ReportBand> bands;

    // The band of that kind; nullptr when the template has none.
    const ReportBand *band(BandKind kind) const;
    // The page's width and height, turned as the orientation says.
    QSizeF pageSizeMm() const;
};

// Throws Error "Error in report template <file>, line <line>: <message>".
[[noreturn]] void throwTemplateError(const QString &fileName, int line, const QString &message);

QString bandKindName(BandKind kind);
bool bandKindFromName(const QString &name, BandKind *kind);
