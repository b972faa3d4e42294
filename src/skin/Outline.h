#pragma once
// The window outline a skin declares: a see-through colour of the main
// picture, or one or several polygons filled by the odd-even rule.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <vector>

namespace tonvik {

// The pixels of `pic` whose colour is not `colour` (R + 256 G + 65536 B,
// exact on 24 bits). Empty when the picture has no pixels.
QRegion bitmapRegion(const QImage& pic, int32_t colour);

// The polygon declaration of one load (N, M and P records).
class Outline {
public:
    void reset();
    void polygon(int16_t n);                                          // N
    void multiPolygon(int16_t n, const std::vector<int32_t>& counts); // M
    bool wantsPoint() const { return received < declared; }
    void point(int32_t x, int32_t y); // an accepted P

    // True when a polygon was declared and exactly that many points came.
    bool complete() const { return declared > 0 && received == declared; }
    // The declared outline within `bounds`. Counts of an M record that add up
    // to more than the points received are cut to the points received.
    QRegion region(const QRect& bounds) const;

    int16_t declared = 0, received = 0;
    bool several = false;
    std::vector<QPoint> rgnPts;
    std::vector<int32_t> rgnCounts;
};

} // namespace tonvik
