#include "skin/Outline.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

namespace tonvik {

namespace {

// Largest mask a polygon outline is drawn into: bigger than any screen, small
// enough that a hostile skin cannot make the load crawl.
constexpr int kMaxOutline = 4096;

// Collects the kept runs of each row; rows with the same runs as the row above
// grow the band instead of adding rectangles (QRegion::setRects wants bands).
class RunBuilder {
public:
    // Rows must come from top to bottom. Runs are half-open: (2, 5) on rows 0 and 1 becomes one
    // rectangle covering x 2 to 4 and y 0 to 1.
    void row(int y, const std::vector<std::pair<int, int>>& runs)
    {
        if (!runs.empty() && runs == m_prev && m_prevY == y - 1) {
            // The band's rectangles were added last, one for each run, so they are the tail of the
            // list.
            for (size_t i = m_rects.size() - runs.size(); i < m_rects.size(); ++i)
                m_rects[i].setBottom(y);
        } else {
            for (const auto& [start, end] : runs)
                m_rects.emplace_back(QPoint(start, y), QPoint(end - 1, y));
            m_prev = runs;
        }
        m_prevY = y;
    }
    QRegion region() const
    {
        QRegion r;
        if (!m_rects.empty())
            r.setRects(m_rects.data(), int(m_rects.size()));
        return r;
    }

private:
    std::vector<QRect> m_rects;
    std::vector<std::pair<int, int>> m_prev;
    int m_prevY = -2;
};

// Runs of pixels of one row for which kept(x) holds.
template <class Kept> void rowRuns(int w, Kept kept, std::vector<std::pair<int, int>>& runs)
{
    // Kept pixels at x = 1, 2 and 4 give the runs (1, 3) and (4, 5).
    runs.clear();
    int x = 0;
    while (x < w) {
        while (x < w && !kept(x))
            ++x;
        int start = x;
        while (x < w && kept(x))
            ++x;
        if (start < x)
            runs.emplace_back(start, x);
    }
}

} // namespace

QRegion bitmapRegion(const QImage& pic, int32_t colour)
{
    if (pic.isNull() || pic.width() < 1 || pic.height() < 1)
        return QRegion();
    const QImage img = (pic.format() == QImage::Format_RGB32 || pic.format() == QImage::Format_ARGB32)
                           ? pic
                           : pic.convertToFormat(QImage::Format_RGB32);
    const QRgb key = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF) & 0xFFFFFF;
    const int w = img.width(), h = img.height();
    RunBuilder b;
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        rowRuns(
            w, [line, key](int x) { return (line[x] & 0xFFFFFF) != key; }, runs);
        b.row(y, runs);
    }
    return b.region();
}

void Outline::reset()
{
    declared = received = 0;
    several = false;
    rgnPts.clear();
    rgnCounts.clear();
}

void Outline::polygon(int16_t n)
{
    declared = n;
    rgnPts.assign(size_t(std::max(0, n + 2)), QPoint());
}

void Outline::multiPolygon(int16_t n, const std::vector<int32_t>& counts)
{
    declared = n;
    rgnPts.assign(size_t(std::max(0, n + 2)), QPoint());
    rgnCounts = counts;
    several = true;
}

void Outline::point(int32_t x, int32_t y)
{
    if (!wantsPoint() || size_t(received) >= rgnPts.size())
        return;
    rgnPts[size_t(received)] = QPoint(x, y);
    ++received;
}

QRegion Outline::region(const QRect& bounds) const
{
    if (!complete())
        return QRegion();
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    auto add = [&](int first, int count) {
        QPolygonF poly;
        poly.reserve(count);
        for (int i = first; i < first + count; ++i)
            poly << QPointF(rgnPts[size_t(i)]);
        path.addPolygon(poly);
        path.closeSubpath();
    };
    if (!several) {
        add(0, received);
    } else {
        int used = 0;
        for (int32_t count : rgnCounts) {
            int take = std::min<int>(std::max(count, 0), received - used);
            if (take <= 0 && count > 0)
                break; // the counts ran past the points received: cut there
            if (take > 0)
                add(used, take);
            used += take;
        }
    }

    // In floating point until the area lies within the bounds: a point may
    // sit at the end of the int range, where a rectangle one pixel wider
    // cannot be built.
    const QRectF within = QRectF(bounds.intersected(QRect(0, 0, kMaxOutline, kMaxOutline)));
    const QRect area = path.boundingRect().adjusted(-1, -1, 1, 1).intersected(within).toAlignedRect();
    if (area.isEmpty())
        return QRegion();
    QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(-area.topLeft());
        p.fillPath(path, Qt::black);
    }
    RunBuilder b;
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < mask.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        rowRuns(
            mask.width(), [line](int x) { return line[x] != 0; }, runs);
        for (auto& r : runs) {
            r.first += area.left();
            r.second += area.left();
        }
        b.row(y + area.top(), runs);
    }
    return b.region();
}

} // namespace tonvik
