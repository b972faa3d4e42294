/*
 * Checks where a window lands beside an anchor rectangle. The places are tried in the order right,
 * left, below, above, with 4 pixels between window and anchor, and windows already there can rule
 * a place out.
 */
#include "common/Placement.h"

#include <gtest/gtest.h>

using namespace tonvik;

TEST(Placement, BesideTheAnchorWhereItFitsElseMovedIntoTheArea)
{
    const QRect area(0, 0, 1000, 800);
    const QSize size(200, 300);
    // For the first rows: right is 100 + 300 + 4 = 404, left is 700 - 4 - 200 = 496, below is 100
    // + 120 + 4 = 224 and above is 600 - 4 - 300 = 296.
    const struct {
        QRect anchor;
        QPoint at;
        const char* why;
    } cases[] = {
        {{100, 100, 300, 120}, {404, 100}, "right"},
        {{700, 100, 300, 120}, {496, 100}, "left: no room on the right"},
        {{0, 100, 1000, 120}, {0, 224}, "below: no room at either side"},
        {{0, 600, 1000, 200}, {0, 296}, "above: no room below"},
        {{0, 0, 1000, 800}, {800, 0}, "covers the area: inside it, at the right"},
        {{700, 700, 300, 120}, {496, 500}, "left, slid up onto the area"},
        {{100, 750, 300, 40}, {404, 500}, "right, slid up onto the area"},
    };
    for (const auto& k : cases) {
        const QPoint at = placeBeside(k.anchor, size, area);
        EXPECT_EQ(at, k.at) << k.why;
        EXPECT_TRUE(area.contains(QRect(at, size))) << k.why;
    }
    EXPECT_EQ(placeBeside({10, 10, 50, 50}, QSize(2000, 2000), area), QPoint(0, 0)) << "larger than the area";
    // This is the place below, y = 100 + 50 + 4 = 154, with x moved from 100 to the area's left
    // edge.
    EXPECT_EQ(placeBeside({100, 100, 50, 50}, size, QRect(1000, 0, 1000, 800)), QPoint(1000, 154))
        << "the anchor off the area: the window still lands on it";
}

TEST(Placement, ClearOfTheWindowsAlreadyBesideTheAnchor)
{
    const QRect area(0, 0, 1000, 800);
    const QSize size(200, 300);
    const QRect anchor(300, 100, 300, 120);
    // Exactly where the window would go by itself: 300 + 300 + 4 = 604.
    const QRect right(604, 100, 200, 300);
    EXPECT_EQ(placeBeside(anchor, size, area, {right}), QPoint(96, 100)) << "the right is taken: left";
    EXPECT_EQ(placeBeside(anchor, size, area, {right, {96, 100, 200, 300}}), QPoint(300, 224))
        << "both sides taken: below";
    EXPECT_EQ(placeBeside(anchor, size, area, {area}), QPoint(604, 100)) << "nowhere clear: the first place that fits";
    EXPECT_EQ(placeBeside(anchor, size, area, {{0, 700, 50, 50}}), QPoint(604, 100)) << "a window elsewhere";
}
