#include "numberedit.h"

#include <QRegularExpressionValidator>

namespace {
// Enough digits for any number in range and a few more, so a number too large shows as typed.
constexpr int MaxDigits = 15;
}  // namespace

NumberEdit::NumberEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?\\d{0,%1}").arg(MaxDigits)), this));
    setValue(0);
}

void NumberEdit::setValue(qint64 value)
{
    setText(QString::number(value));
}

std::optional<qint64> NumberEdit::value() const
{
    const QString digits = text().trimmed();
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    if (!ok || number < 0 || number > Maximum)
        return std::nullopt;
    return number;
}

QString NumberEdit::inputError() const
{
    if (value())
        return QString();
    return tr("\"%1\" is not a whole number from 0 to %2.").arg(text()).arg(Maximum);
}
