#pragma once

#include "core/variant.h"

#include <QString>
#include <memory>
#include <vector>

// One column value of a record object: the column's name as the table stores it, and its value.
class TAttribute {
public:
    virtual ~TAttribute() = default;
    QString Name;
    Variant Value;
};

// The subclasses record the kind of column an attribute stands for; values are never
// converted on their account.
class TStringAttribute : public TAttribute {};
class TIntegerAttribute : public TAttribute {};
class TCurrencyAttribute : public TAttribute {};
class TDateTimeAttribute : public TAttribute {};
class TBooleanAttribute : public TAttribute {};

// The attributes of one record object, in the order they were added; it owns them.
class TAttributeList {
public:
    TAttributeList() { m_items.reserve(16); }  // every record object has at most 15
    void Add(std::unique_ptr<TAttribute> attribute) { m_items.push_back(std::move(attribute)); }
    int Count() const { return int(m_items.size()); }
    TAttribute *operator[](int index) const { return m_items.at(index).get(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<std::unique_ptr<TAttribute>> m_items;
};

// The first attribute whose name equals name exactly (case counts); nullptr when none.
TAttribute *FindAttribute(const TAttributeList &list, const QString &name);
