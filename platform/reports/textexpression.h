#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The content of a report object: literal text with references in square brackets.
// "[DataSet.Field]" is a field of a data set, "[SUM(DataSet.Field)]" the total of a field
// over the records printed, "[Name]" a variable; "[[" is a literal "[".
class TextExpression {
public:
    struct Part {
        enum class Kind { Literal, Variable, Field, Sum };
        Kind kind = Kind::Literal;
        QString text;     // the literal text, or the variable's name
        QString dataSet;  // Field and Sum only
        QString field;    // Field and Sum only
    };

    // Gives nothing and sets *error when a reference is not closed or names nothing.
    static std::optional<TextExpression> parse(const QString &source, QString *error);

    const QList<Part> &parts() const { return m_parts; }
    // The text with every reference replaced by what resolve gives for it.
    QString evaluate(const std::function<QString(const Part &)> &resolve) const;

private:
    void addLiteral(const QString &text);
    QList<Part> m_parts;
};
