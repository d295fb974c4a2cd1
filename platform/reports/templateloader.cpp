/*
 * Parses the line-based template format into a ReportTemplate. Each non-blank line that is not a
 * comment is split into tokens and handed, by its first word, to the setting, band or object
 * handler. Objects are added to the band read most recently, and settings are refused once a band
 * exists. After the last line, checkBands makes sure every detail band has the band it needs.
 * Every failure goes through fail, which names the file and either the current line or a band's
 * own line. The TemplateLoader functions read the file as UTF-8, drop a byte order mark, and run a
 * new parser over the text.
 */
#include "templateloader.h"

#include "core/error.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <cmath>

namespace {

// Upper bounds that number() and positive() enforce; larger values are refused.
constexpr double LargestLength = 2000;  // millimetres; larger is a typing error
constexpr double LargestFontSize = 200;

struct Token {
    QString text;
    bool quoted = false;
};

class TemplateParser {
public:
    // The file name is stored with native separators so messages show it the way the platform
    // writes paths.
    TemplateParser(const QString &fileName) { m_template.fileName = QDir::toNativeSeparators(fileName); }

    ReportTemplate parse(const QString &text)
    {
        // Splitting on '\n' and chopping a trailing '\r' below lets the loader read both LF and
        // CRLF files.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Set before the line is handled so that fail() reports this line.
            m_line = int(i) + 1;
            QString line = lines.at(i);
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            const QString trimmed = line.trimmed();
            // Only whole lines are comments; a '#' after a statement is read as a token.
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
                continue;
            // The trimmed line is not empty, so tokenize always returns at least one token and
            // tokens.first() in statement() is valid.
            statement(tokenize(trimmed));
        }
        // Run only after all lines have been read, because bands may appear in any order.
        checkBands();
        return m_template;
    }

private:
    // A line of 0 means the line being parsed.
    [[noreturn]] void fail(const QString &message, int line = 0) const
    {
        throwTemplateError(m_template.fileName, line ? line : m_line, message);
    }

    QList<Token> tokenize(const QString &line) const
    {
        QList<Token> tokens;
        qsizetype i = 0;
        while (i < line.size()) {
            if (line.at(i).isSpace()) {
                ++i;
                continue;
            }
            Token token;
            // A quote starts a quoted token only at the start of a word; in abc"d the quote is an
            // ordinary character. After a closing quote, a new token starts at once, so "a"b gives
            // the quoted a and the word b.
            if (line.at(i) == QLatin1Char('"')) {
                token.quoted = true;
                i = readQuoted(line, i + 1, &token.text);
            } else {
                while (i < line.size() && !line.at(i).isSpace())
                    token.text += line.at(i++);
            }
            tokens.append(token);
        }
        return tokens;
    }

    // Reads a quoted text from just after its opening quote; returns the index after its end.
    qsizetype readQuoted(const QString &line, qsizetype i, QString *text) const
    {
        while (i < line.size()) {
            const QChar c = line.at(i++);
            if (c == QLatin1Char('"'))
                return i;
            if (c != QLatin1Char('\\')) {
                *text += c;
                continue;
            }
            // A backslash as the last character falls through to the "not closed" error.
            if (i >= line.size())
                break;
            const QChar escaped = line.at(i++);
            if (escaped == QLatin1Char('n'))
                *text += QLatin1Char('\n');
            else if (escaped == QLatin1Char('"') || escaped == QLatin1Char('\\'))
                *text += escaped;
            else
                fail(QStringLiteral("unknown escape '\\%1' in a quoted text").arg(escaped));
        }
        fail(QStringLiteral("a quoted text is not closed"));
    }

    void statement(const QList<Token> &tokens)
    {
        // Keywords are matched without regard to case.
        const QString keyword = tokens.first().text.toLower();
        const QList<Token> arguments = tokens.mid(1);
        if (keyword == QLatin1String("band"))
            band(arguments);
        else if (keyword == QLatin1String("text"))
            textObject(ReportObject::Kind::Text, arguments);
        else if (keyword == QLatin1String("memo"))
            textObject(ReportObject::Kind::Memo, arguments);
        else if (keyword == QLatin1String("line"))
            lineObject(arguments);
        else if (keyword == QLatin1String("title") || keyword == QLatin1String("page")
                 || keyword == QLatin1String("margins") || keyword == QLatin1String("font"))
            setting(keyword, arguments);
        else
            fail(QStringLiteral("unknown statement '%1'").arg(tokens.first().text));
    }

    void expectCount(const QString &keyword, const QList<Token> &arguments, int least, int most) const
    {
        // Produces messages such as "'margins' takes 4 values, not 3" or "'page' takes 1 to 2
        // values, not 3".
        if (arguments.size() < least || arguments.size() > most)
            fail(QStringLiteral("'%1' takes %2 values, not %3")
                     .arg(keyword)
                     .arg(least == most ? QString::number(least) : QStringLiteral("%1 to %2").arg(least).arg(most))
                     .arg(arguments.size()));
    }

    double number(const Token &token, double largest = LargestLength) const
    {
        bool ok = false;
        // The C locale makes the point the decimal separator whatever the user's locale is.
        const double value = QLocale::c().toDouble(token.text, &ok);
        // A quoted token is refused even if it holds digits; negative values, infinities, NaN and
        // values above the limit fail too.
        if (token.quoted || !ok || !std::isfinite(value) || value < 0 || value > largest)
            fail(QStringLiteral("'%1' is not a number from 0 to %2").arg(token.text).arg(largest));
        return value;
    }

    double positive(const Token &token, double largest = LargestLength) const
    {
        const double value = number(token, largest);
        // number() accepts 0; widths, heights and font sizes must be larger than 0.
        if (value <= 0)
            fail(QStringLiteral("'%1' must be more than 0").arg(token.text));
        return value;
    }

    void setting(const QString &keyword, const QList<Token> &arguments)
    {
        // Text objects copy the template font when they are read, so settings placed after a band
        // could not reach the objects already read.
        if (!m_template.bands.isEmpty())
            fail(QStringLiteral("'%1' must come before the first band").arg(keyword));
        if (keyword == QLatin1String("title")) {
            expectCount(keyword, arguments, 1, 1);
            m_template.title = arguments.at(0).text;
        } else if (keyword == QLatin1String("page")) {
            expectCount(keyword, arguments, 1, 2);
            m_template.pageSize = pageSize(arguments.at(0).text);
            if (arguments.size() == 2)
                m_template.orientation = orientation(arguments.at(1).text);
        } else if (keyword == QLatin1String("margins")) {
            expectCount(keyword, arguments, 4, 4);
            m_template.margins = QMarginsF(number(arguments.at(0)), number(arguments.at(1)),
                                           number(arguments.at(2)), number(arguments.at(3)));
        } else {
            expectCount(keyword, arguments, 2, 2);
            // The family is taken as written, quoted or not.
            m_template.font.family = arguments.at(0).text;
            m_template.font.pointSize = positive(arguments.at(1), LargestFontSize);
        }
    }

    QPageSize::PageSizeId pageSize(const QString &name) const
    {
        static const QList<QPair<QString, QPageSize::PageSizeId>> sizes = {
            {QStringLiteral("A4"), QPageSize::A4},
            {QStringLiteral("A5"), QPageSize::A5},
            {QStringLiteral("Letter"), QPageSize::Letter},
            {QStringLiteral("Legal"), QPageSize::Legal},
        };
        for (const auto &size : sizes)
            if (size.first.compare(name, Qt::CaseInsensitive) == 0)
                return size.second;
        // fail() does not return, so no value is needed after it.
        fail(QStringLiteral("unknown page size '%1' (A4, A5, Letter or Legal)").arg(name));
    }

    QPageLayout::Orientation orientation(const QString &name) const
    {
        if (name.compare(QLatin1String("portrait"), Qt::CaseInsensitive) == 0)
            return QPageLayout::Portrait;
        if (name.compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0)
            return QPageLayout::Landscape;
        fail(QStringLiteral("unknown orientation '%1' (portrait or landscape)").arg(name));
    }

    void band(const QList<Token> &arguments)
    {
        expectCount(QStringLiteral("band"), arguments, 2, 3);
        ReportBand band;
        band.line = m_line;
        if (!bandKindFromName(arguments.at(0).text, &band.kind))
            fail(QStringLiteral("unknown band kind '%1'").arg(arguments.at(0).text));
        // Data bands take a data set name as well, so they have three values and the other bands
        // have two.
        const bool dataBand = band.kind == BandKind::MasterData || band.kind == BandKind::DetailData;
        // For example, "band MasterData 6" and "band PageHeader X 8" are both refused.
        if (dataBand != (arguments.size() == 3))
            fail((dataBand ? QStringLiteral("a %1 band names its data set: band %1 <data set> <height>")
                           : QStringLiteral("a %1 band has no data set: band %1 <height>"))
                     .arg(bandKindName(band.kind)));
        if (m_template.band(band.kind))
            fail(QStringLiteral("a second %1 band").arg(bandKindName(band.kind)));
        if (dataBand)
            band.dataSetName = arguments.at(1).text;
        // The height is always the last value and may be 0, since number() is used and not
        // positive().
        band.height = number(arguments.last());
        m_template.bands.append(band);
    }

    ReportBand &currentBand(const QString &keyword)
    {
        if (m_template.bands.isEmpty())
            fail(QStringLiteral("'%1' outside a band").arg(keyword));
        // Objects belong to the band read most recently.
        return m_template.bands.last();
    }

    void textObject(ReportObject::Kind kind, const QList<Token> &arguments)
    {
        const QString keyword = kind == ReportObject::Kind::Memo ? QStringLiteral("memo") : QStringLiteral("text");
        ReportBand &band = currentBand(keyword);
        // The first five values are fixed; anything after them is read as options.
        if (arguments.size() < 5)
            fail(QStringLiteral("'%1' takes <x> <y> <width> <height> \"<content>\" and options").arg(keyword));
        ReportObject object;
        object.kind = kind;
        object.line = m_line;
        // The position may be 0, but the width and height must be more than 0.
        object.box = QRectF(number(arguments.at(0)), number(arguments.at(1)), positive(arguments.at(2)),
                            positive(arguments.at(3)));
        QString error;
        const std::optional<TextExpression> content = TextExpression::parse(arguments.at(4).text, &error);
        // A content error is reported on the object's own line.
        if (!content)
            fail(error);
        object.content = *content;
        // The object starts with the template font, and its options then change only this copy.
        object.font = m_template.font;
        options(arguments.mid(5), &object);
        band.objects.append(object);
    }

    void options(const QList<Token> &tokens, ReportObject *object) const
    {
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            const QString option = tokens.at(i).text.toLower();
            // A quoted token is refused as an option, but the family after "font" is read by ++i
            // below and may be quoted.
            if (tokens.at(i).quoted)
                fail(QStringLiteral("unexpected text \"%1\" after the content").arg(tokens.at(i).text));
            // When options conflict, the later one wins: "left right" aligns right.
            if (option == QLatin1String("bold"))
                object->font.bold = true;
            else if (option == QLatin1String("italic"))
                object->font.italic = true;
            else if (option == QLatin1String("left"))
                object->alignment = Qt::AlignLeft;
            else if (option == QLatin1String("center"))
                object->alignment = Qt::AlignHCenter;
            else if (option == QLatin1String("right"))
                object->alignment = Qt::AlignRight;
            else if (option == QLatin1String("duration"))
                object->duration = true;
            else if (option == QLatin1String("oneline"))
                object->oneLine = true;
            else if (option == QLatin1String("size") && i + 1 < tokens.size())
                object->font.pointSize = positive(tokens.at(++i), LargestFontSize);
            else if (option == QLatin1String("font") && i + 1 < tokens.size())
                object->font.family = tokens.at(++i).text;
            else
                fail(QStringLiteral("unknown option '%1'").arg(tokens.at(i).text));
        }
    }

    void lineObject(const QList<Token> &arguments)
    {
        ReportBand &band = currentBand(QStringLiteral("line"));
        expectCount(QStringLiteral("line"), arguments, 4, 4);
        ReportObject object;
        object.kind = ReportObject::Kind::Line;
        object.line = m_line;
        // The two points are kept as given and not normalized. A line from (10, 5) to (0, 5) gets
        // width -10, which keeps its direction.
        object.box = QRectF(QPointF(number(arguments.at(0)), number(arguments.at(1))),
                            QPointF(number(arguments.at(2)), number(arguments.at(3))));
        band.objects.append(object);
    }

    // A detail band needs the band it belongs to.
    void checkBands() const
    {
        // fail() gets the band's own line, because by this point m_line is the file's last line.
        const auto need = [this](BandKind kind, BandKind needed) {
            const ReportBand *band = m_template.band(kind);
            if (band && !m_template.band(needed))
                fail(QStringLiteral("a %1 band needs a %2 band").arg(bandKindName(kind), bandKindName(needed)),
                     band->line);
        };
        // Only detail bands are checked; a MasterData band on its own is allowed.
        need(BandKind::DetailData, BandKind::MasterData);
        need(BandKind::DetailHeader, BandKind::DetailData);
        need(BandKind::DetailFooter, BandKind::DetailData);
    }

    ReportTemplate m_template;
    int m_line = 0;
};

}  // namespace

namespace TemplateLoader {

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw unreadableFile(path);
    // The bytes are decoded as UTF-8 whatever the file holds.
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))  // a byte order mark that an editor may have written
        text.remove(0, 1);
    return text;
}

ReportTemplate parse(const QString &text, const QString &fileName)
{
    // Each call uses a new parser, so no state carries over between templates.
    return TemplateParser(fileName).parse(text);
}

ReportTemplate load(const QString &path)
{
    // The path is used both to read the file and to name it in messages.
    return parse(readText(path), path);
}

}  // namespace TemplateLoader
