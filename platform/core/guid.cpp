#include "guid.h"

#include <QUuid>

QString newGuidText()
{
    // Upper-cased as bytes: the hex digits are plain ASCII, and a Unicode upper-casing of
    // every key is a cost a conversion of a million rows notices.
    return QString::fromLatin1(QUuid::createUuid().toByteArray(QUuid::WithBraces).toUpper());
}
