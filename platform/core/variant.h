#pragma once

#include "currency.h"
#include "datetime.h"

#include <QString>
#include <variant>

// A column value: empty until first given a value, null for a null column,
// otherwise text, integer, currency, date-time or boolean.
class Variant {
public:
    // Float carries what no other kind does: a REAL from a column without our metadata
    // or from an expression.
    enum class Kind { Empty, Null, Text, Integer, Currency, DateTime, Boolean, Float };

    Variant() = default;
    static Variant null() { return Variant(NullTag{}); }
    Variant(const QString &text) : m_value(text) {}
    Variant(const char *text) : m_value(QString::fromUtf8(text)) {}
    Variant(qint64 value) : m_value(value) {}
    Variant(int value) : m_value(qint64(value)) {}
    Variant(Currency value) : m_value(value) {}
    Variant(bool value) : m_value(value) {}
    static Variant dateTime(TDateTime value) { return Variant(DateTimeBox{value}); }
    static Variant real(double value) { return Variant(FloatBox{value}); }

    Kind kind() const { return Kind(m_value.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isNull() const { return kind() == Kind::Null; }
    // Empty or null: no value at all.
    bool isBlank() const { return isEmpty() || isNull(); }

    // Conversions as the data layer makes them; a blank value gives "", 0, false.
    // A value that cannot be converted throws ConversionError.
    QString toText() const;
    qint64 toInteger() const;
    Currency toCurrency() const;
    TDateTime toDateTime() const;
    bool toBool() const;
    double toDouble() const;

    static QString kindName(Kind kind);
    friend bool operator==(const Variant &a, const Variant &b) { return a.m_value == b.m_value; }

private:
    struct NullTag {
        friend bool operator==(NullTag, NullTag) { return true; }
    };
    struct DateTimeBox {
        TDateTime value;
        friend bool operator==(DateTimeBox a, DateTimeBox b) { return a.value == b.value; }
    };
    struct FloatBox {
        double value;
        friend bool operator==(FloatBox a, FloatBox b) { return a.value == b.value; }
    };
    explicit Variant(NullTag tag) : m_value(tag) {}
    explicit Variant(FloatBox box) : m_value(box) {}
    explicit Variant(DateTimeBox box) : m_value(box) {}
    [[noreturn]] void cannotConvert(Kind to) const;

    std::variant<std::monostate, NullTag, QString, qint64, Currency, DateTimeBox, bool, FloatBox> m_value;
};

QDebug operator<<(QDebug debug, const Variant &value);
