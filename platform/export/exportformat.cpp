/*
 * Holds the fixed table of export formats and looks entries up in it. The table is built once on
 * first use and returned by reference, so info() can return references into it.
 */
#include "exportformat.h"

#include <QStringList>

QString ExportFormatInfo::filter() const
{
    QStringList patterns;
    for (const QString &suffix : suffixes)
        patterns.append(QStringLiteral("*.") + suffix);
    // Example: HTML gives "HTML Documents (*.html *.htm)".
    return QStringLiteral("%1 (%2)").arg(fileType, patterns.join(QLatin1Char(' ')));
}

namespace ExportFormats {

const QList<ExportFormatInfo> &all()
{
    static const QList<ExportFormatInfo> formats = {
        {ExportFormat::Html, QStringLiteral("HTML"), QStringLiteral("HTML Documents"),
         {QStringLiteral("html"), QStringLiteral("htm")}},
        {ExportFormat::Excel, QStringLiteral("Excel"), QStringLiteral("Excel Files"), {QStringLiteral("xlsx")}},
        {ExportFormat::Word, QStringLiteral("Word"), QStringLiteral("Word Documents"), {QStringLiteral("doc")}},
        {ExportFormat::Text, QStringLiteral("Text"), QStringLiteral("Text Files"), {QStringLiteral("txt")}},
        {ExportFormat::Csv, QStringLiteral("CSV"), QStringLiteral("CSV (Comma delimited)"), {QStringLiteral("csv")}},
        {ExportFormat::Tab, QStringLiteral("Tab-delimited text"), QStringLiteral("Text (Tab delimited)"),
         {QStringLiteral("txt")}},
        {ExportFormat::Rtf, QStringLiteral("RTF"), QStringLiteral("Rich Text Format"), {QStringLiteral("rtf")}},
        {ExportFormat::Dif, QStringLiteral("DIF"), QStringLiteral("Data Interchange Format"), {QStringLiteral("dif")}},
        {ExportFormat::Sylk, QStringLiteral("SYLK"), QStringLiteral("SYLK Files"), {QStringLiteral("slk")}},
        {ExportFormat::Clipboard, QStringLiteral("Clipboard"), QString(), {}},
    };
    return formats;
}

const ExportFormatInfo &info(ExportFormat format)
{
    for (const ExportFormatInfo &info : all())
        if (info.format == format)
            return info;
    // Every ExportFormat value has an entry in the table, so the loop returns before reaching
    // this.
    Q_UNREACHABLE();
}

}  // namespace ExportFormats
