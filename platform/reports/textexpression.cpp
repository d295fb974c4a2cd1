/*
 * Turns a report object's source text into parts (literal runs and bracketed references) and joins
 * them back into text. parse() collects literal characters until a '[' opens a reference, then
 * classifies and validates that reference. It appends the pending literal before the reference, so
 * the parts keep source order. evaluate() asks a caller-supplied function for the text of each
 * reference.
 */
#include "textexpression.h"

#include <algorithm>

namespace {

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool isName(const QString &name)
{
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), isNameCharacter);
}

// "SUM(DataSet.Field)" gives "DataSet.Field"; anything else gives nothing.
std::optional<QString> summedField(const QString &reference)
{
    const QString function = QStringLiteral("SUM(");
    if (!reference.startsWith(function, Qt::CaseInsensitive) || !reference.endsWith(QLatin1Char(')')))
        return std::nullopt;
    // Strips the prefix and the closing parenthesis, so "sum( Orders.Total )" gives
    // "Orders.Total"; the prefix matches in any case.
    return reference.mid(function.size(), reference.size() - function.size() - 1).trimmed();
}

}  // namespace

std::optional<TextExpression> TextExpression::parse(const QString &source, QString *error)
{
    TextExpression expression;
    QString literal;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source.at(i);
        if (c != QLatin1Char('[')) {
            literal += c;
            continue;
        }
        // A doubled '[' keeps one '[' and skips the second; a lone ']' stays literal.
        if (i + 1 < source.size() && source.at(i + 1) == QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        const qsizetype close = source.indexOf(QLatin1Char(']'), i + 1);
        if (close < 0) {
            *error = QStringLiteral("'[' without a closing ']'");
            return std::nullopt;
        }
        const QString reference = source.mid(i + 1, close - i - 1).trimmed();
        const std::optional<QString> summed = summedField(reference);
        const QString name = summed.value_or(reference);
        Part part;
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        if (dot < 0 && !summed) {
            part.kind = Part::Kind::Variable;
            part.text = name;
        } else {
            part.kind = summed ? Part::Kind::Sum : Part::Kind::Field;
            // Without a dot, dot is -1, so SUM(Total) gets an empty dataSet and is rejected below.
            // "A.B.C" splits at the first dot and leaves field "B.C", which fails isName.
            part.dataSet = name.left(qMax(dot, 0));
            part.field = name.mid(dot + 1);
        }
        const bool valid = part.kind == Part::Kind::Variable ? isName(part.text)
                                                             : isName(part.dataSet) && isName(part.field);
        if (!valid) {
            *error = QStringLiteral("'[%1]' is neither a variable nor a DataSet.Field or SUM(DataSet.Field) reference")
                         .arg(reference);
            return std::nullopt;
        }
        expression.addLiteral(literal);
        literal.clear();
        expression.m_parts.append(part);
        i = close;
    }
    expression.addLiteral(literal);
    return expression;
}

void TextExpression::addLiteral(const QString &text)
{
    // Adjacent references would otherwise leave empty literal parts between them.
    if (text.isEmpty())
        return;
    Part part;
    part.text = text;
    m_parts.append(part);
}

QString TextExpression::evaluate(const std::function<QString(const Part &)> &resolve) const
{
    QString result;
    for (const Part &part : m_parts)
        result += part.kind == Part::Kind::Literal ? part.text : resolve(part);
    return result;
}
