/*
 * Checks where the player's extra windows open and how the tray icon shows and hides the main
 * window. Each test builds a MainWindow on the parts of a TestPlayer; the two placement tests add
 * a Windows object and open the track info and now playing windows through commands, as the user
 * would. Showing goes through the event loop, so the tests process events before they look at most
 * results. The placement tests close both windows and run the deferred deletions before the
 * Windows object goes.
 */
#include "app/Commands.h"
#include "app/Windows.h"
#include "app/Lifecycle.h"
#include "app/MainWindow.h"
#include "windows/NowPlayingWindow.h"
#include "fakes/TestPlayer.h"
#include "windows/TrackInfoWindow.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tonvik;

TEST(Windows, TrackInfoAndNowPlayingOpenBesideTheMainWindowWhollyOnItsScreen)
{
    fakes::TestPlayer t;
    Player& c = t.p();
    MainWindow main(mainWindowParts(c));
    main.resize(300, 120);
    main.show();
    const QRect area = main.screen()->availableGeometry();
    // At the top-left corner, and at the bottom-right corner of the screen.
    for (QPoint corner : {area.topLeft(), area.bottomRight() - QPoint(299, 119)}) {
        // The offset of 299 and 119 is one less than the 300 by 120 size because bottomRight() is
        // the last pixel inside. On an area of 1920 by 1080 the window goes to 1620,960 and ends
        // at 1919,1079.
        main.move(corner);
        // Built anew for each corner, so both windows are placed afresh against the moved main
        // window.
        Windows windows(windowsParts(c));
        c.commands().run(Command::TrackInfo);
        c.commands().run(Command::NowPlaying);
        QApplication::processEvents();
        ASSERT_NE(windows.info(), nullptr);
        ASSERT_NE(windows.album(), nullptr);
        for (QWidget* w : {static_cast<QWidget*>(windows.info()), static_cast<QWidget*>(windows.album())}) {
            ASSERT_TRUE(w->isVisible()) << w->windowTitle().toStdString();
            const QRect at = w->frameGeometry();
            EXPECT_TRUE(area.contains(at)) << w->windowTitle().toStdString() << " " << at.width() << "x" << at.height()
                                           << " at " << at.x() << "," << at.y();
            EXPECT_FALSE(at.intersects(main.frameGeometry()))
                << w->windowTitle().toStdString() << " " << at.width() << "x" << at.height() << " at " << at.x() << ","
                << at.y();
            // The gap between the two, across or up and down: beside, above or below it.
            const QRect m = main.frameGeometry();
            // Ranges that overlap give negative differences, so the 0 wins. With the main window
            // ending at x 299 and the other starting at 310, the gap across is 11.
            const int across = std::max({0, at.left() - m.right(), m.left() - at.right()});
            const int upDown = std::max({0, at.top() - m.bottom(), m.top() - at.bottom()});
            // The larger gap is the one tested, so a window near in one direction but far off in
            // the other fails too.
            EXPECT_LE(std::max(across, upDown), 40) << w->windowTitle().toStdString() << ": beside it, not far away";
        }
        EXPECT_FALSE(windows.info()->frameGeometry().intersects(windows.album()->frameGeometry()))
            << "the second window takes another side of the player";
        windows.info()->close();
        windows.album()->close();
        // Deletions posted by closing are carried out here instead of waiting for the event loop,
        // so nothing is left over for the next corner.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(Windows, AClickOnTheTrayIconHidesAndShowsTheMainWindow)
{
    fakes::TestPlayer t;
    Player& c = t.p();
    MainWindow main(mainWindowParts(c));
    t.write("default.skin", "Tonvik Skin, x\n10,10,10,10,10,10\n,\n0,0,0,0,0,0,0,0\nE\n");
    c.lifecycle().startUp(QString(), false);
    QApplication::processEvents();
    ASSERT_TRUE(main.isVisible());
    // No tray is needed: the test calls the handler that the player put into the fake, once it is
    // sure there is one.
    ASSERT_TRUE(t.tray.onClick);
    t.tray.onClick();
    EXPECT_FALSE(main.isVisible());
    t.tray.onClick();
    EXPECT_TRUE(main.isVisible());
    main.showMinimized();
    QApplication::processEvents();
    // Qt still counts a minimised window as visible, so a click that looked at isVisible() alone
    // would hide it here.
    t.tray.onClick();
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(main.isMinimized()) << "a minimised player comes back rather than hiding";

    t.tray.hasTray = false; // with no tray to bring it back, it stays
    t.tray.onClick();
    EXPECT_TRUE(main.isVisible());
}

TEST(Windows, WhereTheDesktopPlacesWindowsTheOthersOpenAsTransientsOfTheMainWindow)
{
    fakes::TestPlayer t;
    // Set before the windows are built, so the choice of who places them can already see it.
    t.windowSystem.wayland = true;
    Player& c = t.p();
    MainWindow main(mainWindowParts(c));
    main.show();
    Windows windows(windowsParts(c));
    c.commands().run(Command::TrackInfo);
    c.commands().run(Command::NowPlaying);
    QApplication::processEvents();
    ASSERT_NE(windows.info(), nullptr);
    ASSERT_NE(windows.album(), nullptr);
    for (QWidget* w : {static_cast<QWidget*>(windows.info()), static_cast<QWidget*>(windows.album())}) {
        // A widget has no window handle until its native window exists, so this is checked before
        // the handle is used.
        ASSERT_NE(w->windowHandle(), nullptr);
        EXPECT_EQ(w->windowHandle()->transientParent(), main.windowHandle()) << w->windowTitle().toStdString();
        // Qt sets WA_Moved when a program moves a widget itself, so a clear flag shows that no
        // position was forced.
        EXPECT_FALSE(w->testAttribute(Qt::WA_Moved)) << w->windowTitle().toStdString() << ": the desktop places it";
    }
    windows.info()->close();
    windows.album()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
