#pragma once
// How skin pictures reach the screen at any device pixel ratio.
#include <QImage>
#include <QRect>

#include <functional>

class QPainter;

namespace tonvik {

// Runs `draw` (in the painter's logical pixels) for `area`, which it is
// handed: `area` itself, or the larger whole-pixel area the device pixels
// along its edges see. At a whole ratio
// (1, 2, 3) it draws straight through the painter: each skin pixel becomes a
// square of device pixels. At a fractional one (1.25, 1.5, 1.75) it draws at
// the next whole ratio and averages that down onto the device pixels, so
// strokes of equal width in the skin stay equal on the screen. The painter
// must have no world transform of its own.
void paintSkinPixels(QPainter& p, const QRect& area, const std::function<void(QPainter&, const QRect&)>& draw);

// `image` (premultiplied) brought onto `size` device pixels by area
// averaging. Device pixel (x, y) sees the image from origin + (x, y) * step to
// origin + (x + 1, y + 1) * step, in image pixels; outside the image is
// transparent.
QImage areaAveraged(const QImage& image, QPointF origin, qreal step, QSize size);

} // namespace tonvik
