/*
 * Writes an HTML table row by row. begin emits the head with the style sheet, the title and the
 * header row; writeRow emits one table row per call; end closes the table with the Created line.
 * Values go through escaped, which keeps line breaks as <br>, and Text cells may become links
 * through linkTarget. The row counter is the only state kept between calls, and it decides the
 * striping.
 */
#include "htmlwriter.h"

#include <QRegularExpression>

namespace {

const char *const Style = R"(<style>
body { font-family: Arial, Helvetica, sans-serif; }
table { border-collapse: collapse; background-color: #CFFFFF; font-family: Arial, Helvetica, sans-serif; font-size: 11px; }
th, td { border: 1px solid #808080; padding: 2px 4px; vertical-align: top; }
th { background-color: #996633; color: #FFFFFF; font-weight: bold; text-align: left; }
tr.odd td { background-color: #FFFFFF; }
.right { text-align: right; }
</style>
)";

QString escaped(const QString &text)
{
    QString html = text.toHtmlEscaped();
    // CR LF is replaced before lone CR and LF so that it gives one <br> rather than two.
    // toHtmlEscaped leaves these characters as they are.
    html.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    html.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    return html;
}

// The link a whole value stands for: only web and mail addresses, never another scheme.
QString linkTarget(const QString &text)
{
    // Most values are no address; the patterns run only where one may be.
    if (!text.contains(u'@') && !text.contains(u'/') && !text.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QString();
    // Both patterns must match the whole value with no whitespace, so text that only contains an
    // address stays plain. They are static, so each is compiled once.
    static const QRegularExpression web(QStringLiteral(R"(^(https?://|ftp://|www\.)\S+$)"),
                                        QRegularExpression::CaseInsensitiveOption);
    // One @ with a dot after it, and no whitespace, colon or slash anywhere.
    static const QRegularExpression mail(QStringLiteral(R"(^[^@\s:/]+@[^@\s:/]+\.[^@\s:/]+$)"));
    if (web.match(text).hasMatch())
        return text.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ? QStringLiteral("http://") + text : text;
    if (mail.match(text).hasMatch())
        return QStringLiteral("mailto:") + text;
    return QString();
}

}  // namespace

void HtmlWriter::begin()
{
    const QString title = escaped(settings().title);
    QString head = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
                       .arg(title);
    head += QLatin1String(Style);
    head += QLatin1String("</head>\n<body>\n");
    // The <title> element is always written, and is empty when there is no title. The heading is
    // written only when there is one.
    if (!title.isEmpty())
        head += QStringLiteral("<h3>%1</h3>\n").arg(title);
    // The attributes repeat the style sheet for word processors that read no CSS.
    head += QLatin1String("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" bgcolor=\"#CFFFFF\">\n<tr>");
    for (const ExportColumn &column : columns()) {
        const QString align = ExportText::alignsRight(column.kind) ? QStringLiteral(" class=\"right\"") : QString();
        head += QStringLiteral("<th bgcolor=\"#996633\"%1><font color=\"#FFFFFF\">%2</font></th>")
                    .arg(align, escaped(column.title));
    }
    head += QLatin1String("</tr>\n");
    write(head.toUtf8());
}

void HtmlWriter::writeRow(const QList<Variant> &values)
{
    ++m_rowsWritten;
    // The counter is raised first, so the first data row is 1 and odd, which makes it white. Even
    // rows keep the table's light cyan.
    QString row = m_rowsWritten % 2 ? QStringLiteral("<tr class=\"odd\" bgcolor=\"#FFFFFF\">") : QStringLiteral("<tr>");
    for (qsizetype c = 0; c < columns().size(); ++c)
        row += cell(valueText(values, c), columns().at(c).kind);
    row += QLatin1String("</tr>\n");
    write(row.toUtf8());
}

QString HtmlWriter::cell(const QString &text, ExportKind kind) const
{
    const QString open = ExportText::alignsRight(kind) ? QStringLiteral("<td class=\"right\">") : QStringLiteral("<td>");
    // Only Text columns are linked. Memo and every other kind never are.
    const QString target = kind == ExportKind::Text ? linkTarget(text) : QString();
    if (target.isEmpty())
        return open + escaped(text) + QLatin1String("</td>");
    // The target gets attribute escaping; the link text gets the same escaping as any other cell.
    return open + QStringLiteral("<a href=\"%1\">%2</a></td>").arg(target.toHtmlEscaped(), escaped(text));
}

void HtmlWriter::end()
{
    const QString tail = QStringLiteral("</table>\n<p>%1</p>\n</body>\n</html>\n").arg(escaped(text().createdLine()));
    write(tail.toUtf8());
}
