// The face at every scale factor, rendered offscreen as a screen of that
// factor would show it.
#include "app/MainWindow.h"
#include "fakes/TestPlayer.h"
#include "skin/SkinPixels.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace tonvik;

namespace {

QImage rendered(MainWindow& w, qreal scale)
{
    QImage img((QSizeF(w.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(scale);
    img.fill(Qt::black);
    w.render(&img);
    return img;
}

// How lit a pixel of the LED font is, 0 (its background) to 1 (a lit segment).
double lit(QRgb c)
{
    return std::clamp((qGreen(c) - 0x14) / double(0xEC - 0x14), 0.0, 1.0);
}

// The ink of each upright LED segment of the play time, along each screen row
// through the straight parts of the digits, in skin pixels.
std::vector<double> segmentWidths(MainWindow& w, const std::vector<DisplayCell>& cells, qreal scale)
{
    const QImage img = rendered(w, scale);
    std::vector<double> widths;
    for (const DisplayCell& cell : cells) {
        if (cell.src.width() != 20)
            continue; // the colon
        const int x0 = int(std::floor(cell.dst.x() * scale)), x1 = int(std::ceil((cell.dst.x() + 20) * scale));
        for (int skinRow : {8, 9, 10, 11, 20, 21, 22, 23}) {
            const int y = int(std::floor((cell.dst.y() + skinRow + 0.5) * scale));
            double ink = 0, peak = 0;
            int runs = 0;
            for (int x = x0; x <= x1; ++x) {
                const double v = lit(img.pixel(x, y));
                if (v > 0.02) {
                    ink += v;
                    peak = std::max(peak, v);
                    continue;
                }
                if (peak > 0.5) { // not a segment of the unlit ghost digit
                    widths.push_back(ink / scale);
                    ++runs;
                }
                ink = peak = 0;
            }
            EXPECT_TRUE(runs == 0 || runs == 2) << "scale " << scale << " row " << skinRow << ": " << runs;
        }
    }
    return widths;
}

} // namespace

TEST(ScaleFactor, EveryLedSegmentOfADigitKeepsItsWidthAtWholeAndFractionalFactors)
{
    fakes::TestPlayer t;
    t.dirs = ProgramDirs(QStringLiteral(TONVIK_SOURCE_DIR "/data"));
    MainWindow w(mainWindowParts(t.p()));
    t.p().skin().loadSkin(QStringLiteral("default.skin"), true);
    t.p().text().showDisplay(Display::Time, 0.0); // "0:00": every upright segment of three digits lit
    const std::vector<DisplayCell>& cells = t.display(Display::Time);
    ASSERT_GE(cells.size(), 3u);
    const std::vector<double> atOne = segmentWidths(w, cells, 1.0);
    ASSERT_GE(atOne.size(), 3u * 8 * 2);
    const double width = atOne[atOne.size() / 2];
    // Pixels copied nearest-neighbour at 1.5 come out from 3.2 to 3.35 of the
    // skin's 3.4: every other column doubled.
    for (qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        const std::vector<double> widths = segmentWidths(w, cells, scale);
        ASSERT_EQ(widths.size(), atOne.size()) << "scale " << scale;
        const auto [narrowest, widest] = std::minmax_element(widths.begin(), widths.end());
        EXPECT_LT(width - *narrowest, 0.05) << "scale " << scale << ": " << *narrowest << " of " << width;
        EXPECT_LT(*widest - width, 0.05) << "scale " << scale << ": " << *widest << " of " << width;
    }
}

TEST(ScaleFactor, APartRepaintedAtAFractionalFactorMatchesTheWholeFace)
{
    fakes::TestPlayer t;
    t.dirs = ProgramDirs(QStringLiteral(TONVIK_SOURCE_DIR "/data"));
    MainWindow w(mainWindowParts(t.p()));
    t.p().skin().loadSkin(QStringLiteral("default.skin"), true);
    t.p().text().showDisplay(Display::Time, 754.0);
    for (qreal scale : {1.25, 1.5, 1.75}) {
        const QImage whole = rendered(w, scale);
        // Odd edges: they fall inside screen pixels, which both paintings must agree on.
        const QRect part(23, 75, 37, 29);
        QImage img = whole.copy();
        {
            QPainter p(&img);
            p.fillRect(QRectF(part), Qt::red);
        }
        w.render(&img, part.topLeft(), QRegion(part));
        const QRect inside = QRect(
            QPoint(int(std::ceil(part.left() * scale)), int(std::ceil(part.top() * scale))),
            QPoint(int(std::floor((part.right() + 1) * scale)) - 1, int(std::floor((part.bottom() + 1) * scale)) - 1));
        int differ = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                differ += img.pixel(x, y) != whole.pixel(x, y);
        EXPECT_EQ(differ, 0) << "scale " << scale;
    }
}
