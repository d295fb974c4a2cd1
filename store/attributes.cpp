/*
 * Finds an attribute by exact, case-sensitive name; the earliest of duplicates wins.
 */
#include "attributes.h"

TAttribute *FindAttribute(const TAttributeList &list, const QString &name)
{
    for (const auto &attribute : list)
        if (attribute->Name == name)
            return attribute.get();
    return nullptr;
}
