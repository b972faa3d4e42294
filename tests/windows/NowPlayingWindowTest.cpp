/*
 * Checks how the cover window places its picture and how long it lives. The second test drives it
 * through the player's cover object and follows one window from creation to hiding, closing and
 * replacement.
 */
#include "app/Windows.h"
#include "cover/CoverArt.h"
#include "windows/NowPlayingWindow.h"
#include "fakes/TestPlayer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <gtest/gtest.h>

using namespace tonvik;

TEST(NowPlaying, SquarePictureIsCentredOnResize)
{
    NowPlayingWindow w;
    EXPECT_EQ(w.windowTitle(), "Now Playing");
    EXPECT_EQ(w.size(), QSize(110, 93));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(Qt::black));
    w.show();
    w.resize(300, 200);
    QCoreApplication::processEvents();
    // The square takes the shorter side, 200, and the spare width is halved: (300 - 200) / 2 = 50.
    EXPECT_EQ(w.cover()->geometry(), QRect(50, 0, 200, 200));
}

TEST(NowPlaying, MadeOnFirstUseAndRemadeAfterTheUserClosesIt)
{
    fakes::TestPlayer t;
    Player& c = t.p();
    Windows windows(windowsParts(c));
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QString pic = t.path("a.bmp");
    img.save(pic, "BMP");
    c.face().cover.visible = false;

    EXPECT_EQ(windows.album(), nullptr);
    c.cover().loadCover(pic);
    NowPlayingWindow* w = windows.album();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());

    c.cover().toggleAlbum();
    EXPECT_FALSE(w->isVisible());
    c.cover().toggleAlbum();
    EXPECT_TRUE(w->isVisible());

    w->close();
    // Closing leaves the deletion as a posted event, which has to be sent by hand here before
    // album() can be expected to return null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows.album(), nullptr);
    EXPECT_FALSE(c.cover().nowPlayingLoaded);

    c.cover().toggleAlbum();
    ASSERT_NE(windows.album(), nullptr);
    EXPECT_TRUE(windows.album()->isVisible());
    EXPECT_EQ(c.cover().nowPlaying.pixelColor(0, 0), QColor(Qt::red)); // loaded from LastCover
}
