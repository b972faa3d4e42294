#pragma once
// Where a window opens next to another one.
#include <QList>
#include <QRect>

namespace tonvik {

// The top-left corner for a window of `size` (its frame included) beside
// `anchor`: to the right, else to the left, else below, else above, the
// first that lies wholly inside `area` and clear of the `taken` rectangles
// (other windows already open beside it); when none is clear, the first
// inside `area`; when none is, the right-hand place moved into `area`. A
// window larger than `area` gets its top-left corner.
QPoint placeBeside(const QRect& anchor, const QSize& size, const QRect& area, const QList<QRect>& taken = {},
                   int gap = 4);

} // namespace tonvik
