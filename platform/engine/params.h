#pragma once

#include "core/variant.h"

#include <QList>
#include <QPair>
#include <QString>

// Named query parameters (":name" in the SQL text), matched without regard to case.
class Params {
public:
    Params() = default;
    Params(std::initializer_list<QPair<QString, Variant>> values);

    void set(const QString &name, const Variant &value);
    bool contains(const QString &name) const;
    Variant value(const QString &name) const;  // empty when unset
    void clear() { m_values.clear(); }
    bool isEmpty() const { return m_values.isEmpty(); }
    const QList<QPair<QString, Variant>> &values() const { return m_values; }

private:
    int indexOf(const QString &name) const;
    QList<QPair<QString, Variant>> m_values;
};
