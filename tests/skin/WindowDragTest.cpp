#include "app/MainWindow.h"
#include "fakes/TestPlayer.h"
#include "skin/FontStrip.h"
#include "skin/WindowDrag.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace tonvik;

namespace {

struct WindowDragTest : ::testing::Test {
    fakes::TestPlayer t;
    Player& c = t.p();
    WindowDrag& d = c.drag();

    WindowDragTest()
    {
        c.twips().measuredX = c.twips().measuredY = 15;
        c.face().winSize = QSize(200, 100);
        fakes::configOf(c).winSnap = 1;
    }
};

TEST_F(WindowDragTest, SnapsWithinSixteenPixelsOfAnEdge)
{
    // The work area 1920 x 1040 pixels leaves 40 pixels for a bar at the bottom.
    struct Case {
        QPoint from, to;
    } cases[] = {
        {{500, 15}, {500, 0}},  // 225 twips from the top
        {{500, 16}, {500, 16}}, // 240: strict
        {{500, -15}, {500, 0}},     {{-15, 300}, {0, 300}}, {{16, 300}, {16, 300}},
        {{500, 933}, {500, 939}},   // bottom 7 pixels above the work area: ends one pixel above it
        {{500, 947}, {500, 939}},   // 7 pixels under the bar
        {{500, 924}, {500, 924}},   // 16 pixels above: stays
        {{1705, 300}, {1720, 300}}, // right edge
        {{1735, 300}, {1720, 300}}, // 15 pixels past the right edge
        {{1736, 300}, {1736, 300}}, // 16: strict
        {{1710, 940}, {1720, 939}}, // a corner
    };
    for (const Case& k : cases) {
        c.face().winPos = k.from;
        d.snapToEdges();
        EXPECT_EQ(c.face().winPos, k.to) << k.from.x() << "," << k.from.y();
    }
}

TEST_F(WindowDragTest, SnapHonoursTheSettingAndTheWorkArea)
{
    fakes::configOf(c).winSnap = 0;
    c.face().winPos = QPoint(-150, 5000); // off screen stays off screen
    d.mouseDown(Qt::LeftButton, QPoint(1, 1));
    d.mouseUp();
    EXPECT_EQ(c.face().winPos, QPoint(-150, 5000));

    fakes::configOf(c).winSnap = 1;
    t.screen.work = QRect(0, 27, 1600, 873); // a bar on top: edges at 27 and 900 pixels
    EXPECT_EQ(d.getWorkArea(), QRect(0, 405, 24000, 13095));
    c.face().winPos = QPoint(10, 795);
    d.snapToEdges();
    EXPECT_EQ(c.face().winPos, QPoint(0, 799));
    // Taller than the screen and touching both ends: the bottom wins.
    c.face().winSize = QSize(200, 895);
    c.face().winPos = QPoint(300, 5);
    d.snapToEdges();
    EXPECT_EQ(c.face().winPos, QPoint(300, 4));
}

TEST_F(WindowDragTest, NothingSnapsWhereTheDesktopPlacesTheWindow)
{
    t.windowSystem.wayland = true;
    c.face().winPos = QPoint(5, 5);
    d.snapToEdges();
    d.mouseDown(Qt::RightButton, QPoint(1, 1));
    d.mouseUp();
    EXPECT_EQ(c.face().winPos, QPoint(5, 5));
}

TEST_F(WindowDragTest, DragFollowsThePointerAndSnapsOnRelease)
{
    c.face().winPos = QPoint(100, 100);
    d.mouseDown(Qt::LeftButton, QPoint(50, 20));
    EXPECT_TRUE(d.dragging());
    d.mouseMove(QPoint(60, 25)); // relative to the window, which follows
    EXPECT_EQ(c.face().winPos, QPoint(110, 105));
    d.mouseMove(QPoint(60, 25)); // the pointer moved with the window: it moves again
    EXPECT_EQ(c.face().winPos, QPoint(120, 110));
    d.mouseDown(Qt::LeftButton, QPoint(0, 0)); // a second press while dragging changes nothing
    d.mouseMove(QPoint(50 - 110, 20 - 105));   // towards the corner
    EXPECT_EQ(c.face().winPos, QPoint(10, 5));
    d.mouseUp();
    EXPECT_FALSE(d.dragging());
    EXPECT_EQ(c.face().winPos, QPoint(0, 0));
    d.mouseMove(QPoint(70, 70)); // no drag: the window stays
    EXPECT_EQ(c.face().winPos, QPoint(0, 0));
}

TEST_F(WindowDragTest, RightClickOpensTheTrayMenuAtThePointerAndStillSnaps)
{
    std::vector<QPoint> menus;
    c.face().winPos = QPoint(300, 10);
    d.mouseDown(Qt::RightButton, QPoint(40, 30)); // no menu yet: nothing happens
    QObject::connect(&c.win(), &WindowHooks::menuRequested, [&](QPoint p) { menus.push_back(p); });
    d.mouseDown(Qt::RightButton, QPoint(40, 30));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], QPoint(340, 40));
    EXPECT_FALSE(d.dragging());
    d.mouseUp();
    EXPECT_EQ(c.face().winPos, QPoint(300, 0));
}

TEST_F(WindowDragTest, WindowIsDraggedByItsBareFaceOnly)
{
    fakes::configOf(c).winSnap = 0;
    c.face().winPos = QPoint(200, 200);
    c.face().mainPicture = QImage(200, 100, QImage::Format_RGB32);
    c.face().mainPicture.fill(Qt::darkBlue);
    t.labelBox(Label::Clock).rect = QRect(120, 70, 40, 12);
    t.labelBox(Label::Clock).visible = true;
    c.face().setLabel(Label::Clock, QStringLiteral("12:00"));
    tonvik::testing::placeDisplay(c.face(), 1, 0, 0, {10, 70});
    MainWindow w(mainWindowParts(c));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.pos(), QPoint(200, 200));

    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(50, 20));
    QTest::mouseMove(&w, QPoint(62, 27));
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(62, 27));
    EXPECT_EQ(c.face().winPos, QPoint(212, 207));
    EXPECT_EQ(w.pos(), QPoint(212, 207));

    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(12, 72)); // on display 1
    EXPECT_FALSE(c.drag().dragging());
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(12, 72));
    QLabel* label = qobject_cast<QLabel*>(w.childAt(QPoint(125, 75)));
    ASSERT_NE(label, nullptr);
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(2, 2)); // on a label
    EXPECT_FALSE(c.drag().dragging());
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(2, 2));
}

} // namespace
