#include "moneyedit.h"

#include <QRegularExpressionValidator>

namespace {
// Whole digits the currency can hold in full (its range ends near 9.2 x 10^14).
constexpr int MaxWholeDigits = 14;
constexpr int UnitDecimals = 4;
constexpr int ShownDecimals = 2;

// The marks taken as the decimal point: the point and the comma alike, whatever the locale
// writes, so "45.50" is never read as 4550 where the comma is the decimal mark; and the
// locale's own mark where it is neither.
QString decimalMarks(const QLocale &locale)
{
    QString marks = QStringLiteral(".,");
    if (!marks.contains(locale.decimalPoint()))
        marks += locale.decimalPoint();
    return marks;
}
}  // namespace

MoneyEdit::MoneyEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMaximumWholeDigits(MaxWholeDigits);
    setValue(Currency());
    connect(this, &QLineEdit::editingFinished, this, &MoneyEdit::tidyText);
}

void MoneyEdit::setMaximumWholeDigits(int digits)
{
    delete validator();
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}([%2]\\d{0,%3})?")
                               .arg(qBound(1, digits, MaxWholeDigits))
                               .arg(QRegularExpression::escape(decimalMarks(locale())))
                               .arg(UnitDecimals)),
        this));
}

void MoneyEdit::setValue(Currency value)
{
    setText(textOf(value, locale()));
}

Currency MoneyEdit::value() const
{
    QString plain = text().trimmed();
    for (const QChar mark : decimalMarks(locale()))
        plain.replace(mark, QLatin1Char('.'));
    Currency amount;
    if (plain.isEmpty() || plain == QLatin1String(".") || !Currency::parsePlain(plain, &amount))
        return Currency();
    return amount;
}

QString MoneyEdit::textOf(Currency value, const QLocale &locale)
{
    QString text = value.toPlainText();  // "-12.3400": always four decimals
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    while (text.size() > point + 1 + ShownDecimals && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text.replace(point, 1, locale.decimalPoint());
}

void MoneyEdit::tidyText()
{
    if (!isModified())
        return;
    setText(textOf(value(), locale()));
    setModified(true);
}
