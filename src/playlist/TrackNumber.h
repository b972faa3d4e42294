#pragma once
// The entry that a play of entry number `tnum` starts in a list of `count`
// entries: below 1 the last, past the end the first, and 0 for an empty list.
#include <cstdint>

namespace tonvik {

inline int16_t entryToPlay(int tnum, int count)
{
    if (count <= 0)
        return 0;
    if (tnum < 1)
        return int16_t(count);
    if (tnum > count)
        return 1;
    return int16_t(tnum);
}

} // namespace tonvik
