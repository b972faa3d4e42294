/*
 * Draws at a fractional display scale without uneven pixel sizes. paintSkinPixels lets the caller
 * paint into an image at the next whole scale, then areaAveraged shrinks that image to the exact
 * device pixels, and the result is drawn one to one. The weights come from spans, once for the
 * columns and once for the rows. Scales that need no such help are drawn directly.
 */
#include "skin/SkinPixels.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tonvik {

namespace {

// What one device pixel takes from a line of image pixels.
struct Span {
    int first = 0;
    std::vector<float> weights; // for first, first + 1, ...
};

// Step is the number of image pixels under one device pixel. With origin 0 and step 1.5, the first
// device pixel covers 0 to 1.5 and takes 2/3 of pixel 0 and 1/3 of pixel 1; the second takes 1/3
// of pixel 1 and 2/3 of pixel 2.
std::vector<Span> spans(int count, qreal origin, qreal step, int limit)
{
    std::vector<Span> out(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const qreal from = origin + i * step, to = from + step;
        Span& s = out[size_t(i)];
        s.first = std::max(0, int(std::floor(from)));
        const int last = std::min(limit - 1, int(std::ceil(to)) - 1);
        // The part of a span outside the image adds no weight, so the weights there sum to less
        // than 1 and the edge fades towards transparent.
        for (int k = s.first; k <= last; ++k) {
            const qreal part = std::min<qreal>(to, k + 1) - std::max<qreal>(from, k);
            s.weights.push_back(float(std::max<qreal>(part, 0) / step));
        }
    }
    return out;
}

} // namespace

// Averages premultiplied values, so that transparent pixels do not bleed their colour into the
// edges. The weights of a column and a row multiply, which is why two passes give the same result
// as one over the whole area, with far fewer steps.
QImage areaAveraged(const QImage& image, QPointF origin, qreal step, QSize size)
{
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const QImage src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (src.isNull() || size.isEmpty() || step <= 0)
        return out;
    const std::vector<Span> cols = spans(size.width(), origin.x(), step, src.width());
    const std::vector<Span> rows = spans(size.height(), origin.y(), step, src.height());
    // Across first, for every image row, then down.
    std::vector<float> across(size_t(src.height()) * size_t(size.width()) * 4, 0.0f);
    for (int y = 0; y < src.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        float* to = &across[size_t(y) * size_t(size.width()) * 4];
        for (int x = 0; x < size.width(); ++x, to += 4) {
            const Span& s = cols[size_t(x)];
            for (size_t k = 0; k < s.weights.size(); ++k) {
                const QRgb c = line[s.first + int(k)];
                const float w = s.weights[k];
                to[0] += w * float(qRed(c));
                to[1] += w * float(qGreen(c));
                to[2] += w * float(qBlue(c));
                to[3] += w * float(qAlpha(c));
            }
        }
    }
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const Span& s = rows[size_t(y)];
        for (int x = 0; x < size.width(); ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < s.weights.size(); ++k) {
                const float* from = &across[(size_t(s.first) + k) * size_t(size.width()) * 4 + size_t(x) * 4];
                for (int ch = 0; ch < 4; ++ch)
                    sum[ch] += s.weights[k] * from[ch];
            }
            auto byte = [](float v) { return std::clamp(int(std::lround(v)), 0, 255); };
            const int a = byte(sum[3]);
            // Premultiplied: no colour above its alpha after rounding.
            line[x] = qRgba(std::min(byte(sum[0]), a), std::min(byte(sum[1]), a), std::min(byte(sum[2]), a), a);
        }
    }
    return out;
}

// The callback may be handed a rectangle larger than area, and on the averaged path a fresh
// painter, so it must set its own pen, font and other state.
void paintSkinPixels(QPainter& p, const QRect& area, const std::function<void(QPainter&, const QRect&)>& draw)
{
    const QTransform dev = p.deviceTransform();
    const qreal ratio = dev.m11();
    const bool whole = std::abs(ratio - std::round(ratio)) < 1e-6;
    // Averaging is for an even, fractional enlargement such as 1.5. A whole ratio, a reduction, a
    // rotation, unequal axes or a painter with its own world transform is drawn directly.
    if (whole || ratio < 1 || dev.type() > QTransform::TxScale || !qFuzzyCompare(ratio, dev.m22()) ||
        !p.worldTransform().isIdentity()) {
        draw(p, area);
        return;
    }
    // At a ratio of 1.5 this is 2: the image is drawn at twice the size and each device pixel
    // averages 2 / 1.5, about 1.33, of its pixels.
    const int n = int(std::ceil(ratio));
    // The device pixels the area touches, and the logical pixels they see.
    const QRectF cover = dev.mapRect(QRectF(area));
    const QRect device(QPoint(int(std::floor(cover.left())), int(std::floor(cover.top()))),
                       QPoint(int(std::ceil(cover.right())) - 1, int(std::ceil(cover.bottom())) - 1));
    // Rounding out to whole device pixels and again to whole logical ones can begin before the
    // area. At a ratio of 1.5 with no offset, an area from x 1 starts at device 1.5, so at device
    // pixel 1, which is logical 0.67 and so logical pixel 0.
    const QPointF at = dev.inverted().map(QPointF(device.topLeft()));
    const QPointF end = dev.inverted().map(QPointF(device.bottomRight() + QPoint(1, 1)));
    const QRect logical(QPoint(int(std::floor(at.x())), int(std::floor(at.y()))),
                        QPoint(int(std::ceil(end.x())) - 1, int(std::ceil(end.y())) - 1));
    if (device.isEmpty() || logical.isEmpty())
        return;

    QImage fine(logical.size() * n, QImage::Format_ARGB32_Premultiplied);
    fine.fill(Qt::transparent);
    {
        QPainter q(&fine);
        q.scale(n, n);
        q.translate(-logical.topLeft());
        draw(q, logical);
    }
    // The origin is where the first device pixel starts inside the fine image: in the example
    // above (0.67 - 0) * 2, about 1.33.
    const QImage shown = areaAveraged(fine, (at - QPointF(logical.topLeft())) * n, n / ratio, device.size());
    p.save();
    // The inverse cancels the painter's scale, so the averaged image is not resampled again; the
    // restore below brings the scale back.
    p.setWorldTransform(dev.inverted()); // device pixels, one to one
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(device.topLeft(), shown);
    p.restore();
}

} // namespace tonvik
