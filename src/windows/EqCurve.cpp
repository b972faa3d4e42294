/*
 * Draws the equalizer's gains as a smooth curve with a dot for each band. setBands() stores the
 * values and asks for a repaint; paintEvent() has bandPoints() turn them into positions, moves
 * these into the padded box and joins them.
 */
#include "windows/EqCurve.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tonvik {

namespace {

constexpr double kLowHz = 20;
constexpr double kHighHz = 20000;

} // namespace

EqCurve::EqCurve(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(48);
}

void EqCurve::setBands(const EqBands& bandsDb, double preampDb, bool on)
{
    m_bands = bandsDb;
    m_preamp = preampDb;
    m_on = on;
    update();
}

// Equal frequency ratios take equal widths: 200 Hz lies at log(10) / log(1000), a third of the
// way, so at x = 100 in a box 300 wide. Height runs downwards: with a range of 12 dB, +6 dB gives
// (12 - 6) / 24, a quarter from the top, and 0 dB the middle.
std::vector<QPointF> EqCurve::bandPoints(const EqBands& bandsDb, double preampDb, QSizeF size)
{
    std::vector<QPointF> points;
    const double span = std::log(kHighHz / kLowHz);
    for (int i = 0; i < kEqBandCount; ++i) {
        const double x = std::log(kEqBandHz[size_t(i)] / kLowHz) / span * size.width();
        // The pre-amp lifts or lowers the whole curve; what leaves the scale sits on its edge.
        const double db = std::clamp(bandsDb[size_t(i)] + preampDb, -kGainRangeDb, kGainRangeDb);
        points.emplace_back(x, (kGainRangeDb - db) / (2 * kGainRangeDb) * size.height());
    }
    return points;
}

void EqCurve::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 4-pixel margin leaves room for dots of radius 2.5 and their outline when a band sits on
    // the edge of the scale.
    const QRectF box = rect().adjusted(4, 4, -4, -4);
    p.fillRect(rect(), palette().base());
    p.setPen(QPen(palette().mid().color(), 1, Qt::DotLine));
    p.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));

    std::vector<QPointF> pts = bandPoints(m_bands, m_preamp, box.size());
    for (QPointF& pt : pts)
        pt += box.topLeft();
    // Flat beyond the outer bands, and a Catmull-Rom spline through the points.
    pts.insert(pts.begin(), QPointF(box.left(), pts.front().y()));
    pts.emplace_back(box.right(), pts.back().y());
    QPainterPath path(pts.front());
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // Each segment needs a neighbour on both sides; at the two ends the end point itself
        // stands in. Dividing the neighbours' distance by 6 turns the spline's tangents into
        // Bézier control points.
        const QPointF p0 = pts[i == 0 ? 0 : i - 1];
        const QPointF p1 = pts[i];
        const QPointF p2 = pts[i + 1];
        const QPointF p3 = pts[std::min(i + 2, pts.size() - 1)];
        path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
    }
    const QColor line = m_on ? palette().highlight().color() : palette().mid().color();
    p.setPen(QPen(line, 2));
    p.drawPath(path);
    // Set only after the path is drawn, since a brush would fill the area under the curve as well.
    p.setBrush(line);
    // Leaves out the first and last points, which were added for the flat ends and are not bands.
    for (size_t i = 1; i + 1 < pts.size(); ++i)
        p.drawEllipse(pts[i], 2.5, 2.5);
}

} // namespace tonvik
