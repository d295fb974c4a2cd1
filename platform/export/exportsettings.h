#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// How an export writes its values and what it puts around its table.
struct ExportSettings {
    // QLocale formats. A date-time value is written as its time, a blank and its date.
    QString dateFormat = QStringLiteral("d/MM/yyyy");
    QString timeFormat = QStringLiteral("hh:mm");
    QString title;        // heads the document formats and the Excel page; empty for none
    QDateTime created;    // the export's moment, written after "Created: "
    QLocale locale;       // decimal separator of numbers in text

    QString dateTimeFormat() const { return timeFormat + QLatin1Char(' ') + dateFormat; }
};
