#pragma once
// A name with a NUL in it cannot name a file: the system reads it only up to
// the NUL, which names a folder above the one meant ("file:///%00" is "/").
// Every name from outside that has one is refused.
#include <QStringView>

namespace tonvik {

inline bool hasNul(QStringView name)
{
    return name.contains(QChar(u'\0'));
}

} // namespace tonvik
