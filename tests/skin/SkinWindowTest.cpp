// A loaded skin as the main window shows it (offscreen).
#include "app/MainWindow.h"
#include "fakes/TestPlayer.h"
#include "skin/SkinLoader.h"

#include <QApplication>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace tonvik;

TEST(SkinWindow, WindowTakesTheSkinsSizePlaceOutlineAndElements)
{
    fakes::TestPlayer t;
    QImage main(200, 80, QImage::Format_RGB32);
    main.fill(qRgb(30, 30, 30));
    for (int x = 0; x < 200; ++x)
        main.setPixel(x, 0, qRgb(255, 0, 255)); // the top row is see-through
    // BMP stores the pixels without loss, so the key colour is matched exactly after loading.
    main.save(t.path("main.bmp"));
    main.save(t.path("res.bmp"));
    t.write("w.skin", "Tonvik Skin, window\r\n200,80\r\n200,200\r\n200,20\r\nmain.bmp,res.bmp\r\n0,1,0,0,0,0,0,0\r\n"
                      "L2,10,20,100,14,255,255,255,10,No Such Family:b,Song\r\n"
                      "B5,10,40,20,10,0,0,P,Play\r\nD1,120,40,0,0,9,13,3,0,1,0,Time shown\r\nO,255,0,255\r\nE\r\n");
    // The window exists before the skin is loaded, so the checks below show that it follows a skin
    // change.
    MainWindow w(mainWindowParts(t.p()));
    t.p().skin().loadSkin("w.skin", true);

    EXPECT_EQ(w.size(), QSize(200, 80));
    EXPECT_EQ(w.pos(), QPoint(0, 0));
    // An empty xor means both regions cover the same pixels: everything except the see-through top
    // row.
    EXPECT_TRUE(w.mask().xored(QRegion(0, 1, 200, 79)).isEmpty());

    QLabel* label = nullptr;
    // The label is found by the rectangle in its L2 record, 10,20,100,14.
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->geometry() == QRect(10, 20, 100, 14))
            label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->toolTip(), u"Song");
    // Arial is shown through its metric twin when the system has no Arial itself.
    EXPECT_EQ(label->font().family(), u"Arial");
    EXPECT_TRUE(QFontInfo(label->font()).bold());
    // Asking for a family that cannot exist yields the system's default font. A different result
    // for the label shows that Arial was resolved to a real match.
    EXPECT_NE(QFontInfo(label->font()).family(), QFontInfo(QFont("tonvik-no-such-family")).family());

    // The point lies 5 pixels right of and below the D1 origin at 120,40. Sending the event
    // directly avoids waiting for the tool-tip delay.
    QHelpEvent tip(QEvent::ToolTip, QPoint(125, 45), w.mapToGlobal(QPoint(125, 45)));
    QApplication::sendEvent(&w, &tip);
    EXPECT_EQ(QToolTip::text(), u"Time shown");
    // The tool tip belongs to the whole application and would otherwise remain for later tests.
    QToolTip::hideText();
}

TEST(SkinWindow, TaskBarMarksTheTopmostBandAndDesktopMovesGoThroughTheWindowSystem)
{
    fakes::TestPlayer t;
    MainWindow w(mainWindowParts(t.p()));
    w.skipTaskbar(); // as start-up does, before the first show
    w.show();
    w.hide();
    w.show(); // marked before every show: a window manager drops them with the window
    // One mark comes from skipTaskbar and one from each of the two show calls.
    EXPECT_EQ(t.windowSystem.skipped, 3);
    t.p().win().onTop(true);
    t.p().win().onTop(false);
    EXPECT_EQ(t.windowSystem.onTop, std::vector<bool>({true, false}));

    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(t.windowSystem.moves, 0) << "the player moves the window itself";
    t.windowSystem.wayland = true;
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(t.windowSystem.moves, 1);
    // The desktop now moves the window, so the player's own drag must not start as well.
    EXPECT_FALSE(t.p().drag().dragging());
}

// The colour-key point 1,1 lies in the 4 by 4 corner. For the triangle, a point is inside while
// x/200 + y/80 is below 1: 20,20 gives 0.35 and 190,70 gives 1.825.
TEST(SkinWindow, WhereTheMaskIsOnlyTheInputRegionNothingIsPaintedOutsideTheOutline)
{
    // Key-coloured corners, and a triangle: the outline of each kind.
    struct Case {
        const char* what;
        const char* outline;
        QPoint outside, inside;
    } cases[] = {
        {"colour key", "O,255,0,255\r\n", {1, 1}, {100, 40}},
        {"polygon", "N3\r\nP0,0\r\nP200,0\r\nP0,80\r\n", {190, 70}, {20, 20}},
    };
    for (bool wayland : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.what) + (wayland ? " on Wayland" : " on X11"));
            fakes::TestPlayer t;
            t.windowSystem.wayland = wayland;
            QImage main(200, 80, QImage::Format_RGB32);
            main.fill(qRgb(30, 30, 30));
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    main.setPixel(x, y, qRgb(255, 0, 255));
            main.save(t.path("main.bmp"));
            main.save(t.path("res.bmp"));
            t.write("w.skin", QByteArray("Tonvik Skin, window\r\n200,80\r\n200,200\r\n200,20\r\nmain.bmp,res.bmp\r\n"
                                         "0,1,0,0,0,0,0,0\r\n") +
                                  k.outline + "E\r\n");
            MainWindow w(mainWindowParts(t.p()));
            t.p().skin().loadSkin("w.skin", true);
            ASSERT_TRUE(t.p().face().hasShape);
            // A mask that limits only input hides nothing, so on Wayland the window needs an alpha
            // channel to leave the outside see-through.
            EXPECT_EQ(w.testAttribute(Qt::WA_TranslucentBackground), wayland);
            EXPECT_TRUE(w.mask().xored(t.p().face().shape).isEmpty()) << "the mask is the input region everywhere";
            QImage shown(w.size(), QImage::Format_ARGB32_Premultiplied);
            // Pixels the window leaves unpainted keep alpha 0, which is what the outside check
            // reads.
            shown.fill(Qt::transparent);
            // Past the mask, which X11 cuts the window to: what the window itself paints.
            w.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);
            // On X11 the window may paint opaquely here, since the mask cuts these pixels off on
            // screen.
            EXPECT_EQ(qAlpha(shown.pixel(k.outside)), wayland ? 0 : 255);
            EXPECT_EQ(shown.pixel(k.inside), qRgb(30, 30, 30));
        }
    }
}
