#include "common/Placement.h"

#include <algorithm>

namespace tonvik {

namespace {

// v moved into [lo, hi]; lo when the range is empty.
int into(int v, int lo, int hi)
{
    return std::max(lo, std::min(v, hi));
}

} // namespace

QPoint placeBeside(const QRect& anchor, const QSize& size, const QRect& area, const QList<QRect>& taken, int gap)
{
    const int w = size.width(), h = size.height();
    // Beside it, slid along its side as far as needed to stay on the area.
    const int y = into(anchor.top(), area.top(), area.bottom() + 1 - h);
    const int x = into(anchor.left(), area.left(), area.right() + 1 - w);
    const QPoint tries[] = {
        {anchor.right() + 1 + gap, y},
        {anchor.left() - gap - w, y},
        {x, anchor.bottom() + 1 + gap},
        {x, anchor.top() - gap - h},
    };
    auto clear = [&taken](const QRect& r) {
        return std::none_of(taken.begin(), taken.end(), [&r](const QRect& t) { return t.intersects(r); });
    };
    for (const QPoint& p : tries)
        if (area.contains(QRect(p, size)) && clear(QRect(p, size)))
            return p;
    for (const QPoint& p : tries)
        if (area.contains(QRect(p, size)))
            return p;
    // Nowhere clear of it: as near its right-hand side as the area allows.
    return {into(tries[0].x(), area.left(), area.right() + 1 - w), y};
}

} // namespace tonvik
