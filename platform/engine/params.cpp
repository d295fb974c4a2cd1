/*
 * Keeps parameter values as name/value pairs in the order first set. Names are stored without a
 * leading colon and found by a linear, case-insensitive search, so setting a name again replaces
 * its value.
 */
#include "params.h"

Params::Params(std::initializer_list<QPair<QString, Variant>> values)
{
    for (const auto &v : values)
        set(v.first, v.second);
}

int Params::indexOf(const QString &name) const
{
    // ":Id", "id" and "ID" all find the same entry.
    QString bare = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    for (int i = 0; i < m_values.size(); ++i)
        if (m_values[i].first.compare(bare, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Params::set(const QString &name, const Variant &value)
{
    const int i = indexOf(name);
    if (i >= 0)
        m_values[i].second = value;
    else
        m_values.append({name.startsWith(QLatin1Char(':')) ? name.mid(1) : name, value});
}

bool Params::contains(const QString &name) const
{
    return indexOf(name) >= 0;
}

Variant Params::value(const QString &name) const
{
    const int i = indexOf(name);
    // An unset name gives a default Variant, which Statement binds as NULL.
    return i < 0 ? Variant() : m_values[i].second;
}
