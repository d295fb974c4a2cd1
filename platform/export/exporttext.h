#pragma once

#include "core/variant.h"
#include "exportrows.h"
#include "exportsettings.h"

// The text of a value as the text formats write it, and the lines around the table.
class ExportText {
public:
    explicit ExportText(const ExportSettings &settings);

    // Nothing is rounded: a duration is hours and minutes as DurationText writes them
    // ("25:00"), money keeps every decimal it has (at least two), numbers use the locale's decimal separator without
    // grouping, booleans are "True" and "False". A blank value gives "".
    QString text(const Variant &value, ExportKind kind) const;

    QString createdLine() const;

    // Numbers, money and durations stand right in their cells, everything else left.
    static bool alignsRight(ExportKind kind);

    // text on one line, for a format whose value cannot hold a line break: each break (CR LF,
    // CR or LF) becomes a blank.
    static QString withoutLineBreaks(QString text);

private:
    QString timeAndDate(QTime time, QDate date) const;

    ExportSettings m_settings;
    QLocale m_locale;  // the settings' locale, without digit grouping
};
