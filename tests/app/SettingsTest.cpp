/*
 * Checks how settings are read from the store, clamped and written back, and how start-up and
 * shutdown use them. A test fills the fake store, loads it or runs the life cycle, and then looks
 * at the configuration, the window's place and the store. Window positions are stored in twips, 15
 * to a pixel, while the face holds pixels, so many expected numbers are one turned into the other.
 */
#include "app/Lifecycle.h"
#include "app/Settings.h"
#include "fakes/TestPlayer.h"

#include <gtest/gtest.h>

using namespace tonvik;

namespace {
// Tests that run startUp write this as default.skin, so that there is a skin to load.
const QByteArray kSkin = "Tonvik Skin, test\n100,50,100,50,100,20\n,\n0,0,0,0,0,0,0,0\nE\n";
}

TEST(Settings, EmptyStoreGivesTheDefaults)
{
    fakes::TestPlayer t;
    // Set before loading, to show that a store without X and Y leaves the place alone.
    t.p().face().winPos = QPoint(200, 150);
    t.loadSettings();
    const Config& c = t.p().cfg();
    EXPECT_EQ(c.skinPath, "");
    EXPECT_EQ(c.validExtensions, defaultMediaExtensions());
    EXPECT_EQ(c.snoozeTime, "23:59");
    EXPECT_EQ(c.friendlyNames, 1);
    for (int16_t v : {c.winOnTop, c.winSnap, c.saveWindowPosition, c.autoOnOff, c.snooze, c.snoozeMode, c.snoozeHide,
                      c.exitMode, c.startMd, c.startMin, c.startMute, c.timeFmt, c.clearPlaylistFirst, c.autoPlay,
                      c.playbackOverlap, c.scrollName, c.useTagCover})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(t.p().face().winPos, QPoint(200, 150)); // the designed position
    // 200 pixels x 15 = 3000 twips, taken from the window's place as the store has no X.
    EXPECT_EQ(c.x, 3000);
}

TEST(Settings, NumbersAreReadLikeTheDesignAndClamped)
{
    struct Case {
        const char* x;
        int32_t twips;
    } cases[] = {{"1234.6", 1235}, {"2.5", 2}, {"abc", 0}, {"", 0}, {"99999999999", 2147483647}};
    for (const Case& k : cases) {
        fakes::TestPlayer t;
        t.settings.set("X", k.x);
        // The leading number counts and the rest is dropped.
        t.settings.set("AutoPlay", "7 days");
        // Beyond a 16-bit field, so it stops at 32767.
        t.settings.set("PBOverlap", "123456");
        t.loadSettings();
        EXPECT_EQ(t.p().cfg().x, k.twips) << k.x;
        EXPECT_EQ(t.p().cfg().autoPlay, 7);
        EXPECT_EQ(t.p().cfg().playbackOverlap, 32767);
    }
}

TEST(Settings, WithoutASavedPlaceTheWindowOpensCentredElseWhereItWasClampedOnScreen)
{
    // The test skin's window is 100 x 50 pixels; the work area 1920 x 1040 below a 40-pixel bar.
    const struct {
        // Null leaves the key out of the store, which is not the same as storing an empty text.
        const char *x, *y;
        QPoint at;
    } cases[] = {
        {nullptr, nullptr, {910, 535}},
        {"3000", nullptr, {910, 535}}, // half a place is no place
        {"0", "0", {0, 0}},
        {"3000", "1500", {200, 100}},
        {"99999", "-600", {1820, 0}}, // off the right and the top: fully back on
    };
    // Centred: (1920 - 100) / 2 = 910 across and 40 + (1040 - 50) / 2 = 535 down. Stored: 3000 /
    // 15 = 200 and 1500 / 15 = 100. Off screen: 99999 twips lie far right, so x stops at 1920 -
    // 100 = 1820, and -600 / 15 = -40 becomes 0.
    for (const auto& k : cases) {
        fakes::TestPlayer t;
        t.screen.work = QRect(0, 40, 1920, 1040);
        t.write("default.skin", kSkin);
        if (k.x)
            t.settings.set("X", k.x);
        if (k.y)
            t.settings.set("Y", k.y);
        t.p().lifecycle().startUp(QString(), false);
        EXPECT_EQ(t.p().face().winPos, k.at) << (k.x ? k.x : "-") << " " << (k.y ? k.y : "-");
    }
}

TEST(Settings, KeysInOtherLetterCaseAddressTheSameValue)
{
    fakes::TestPlayer t;
    // Section and key are both written in a letter case that differs from one line to the next,
    // and loading must find either.
    t.settings.write("TONVIKPRODX", "CONFIG", "skinpath", "/skins/");
    t.settings.write("tonvikprodx", "config", "VALIDEXT", "MP3");
    t.loadSettings();
    EXPECT_EQ(t.p().cfg().skinPath, "/skins/");
    EXPECT_EQ(t.p().cfg().validExtensions, "MP3");
}

// The short list is replaced only when it matches as a whole, whatever its letter case. One more
// kind, such as OGG, makes it the user's own list, which is kept.
TEST(Settings, StoredShortDefaultExtensionsGiveWayToEveryKindButOwnListsStay)
{
    struct Case {
        const char* stored;
        QString loaded;
    } cases[] = {
        {"mp2 mp3 mpa wav mid rmi", defaultMediaExtensions()},
        {"MP2 MP3 MPA WAV MID RMI", defaultMediaExtensions()}, // as the preferences window stores it
        {"MP2 MP3 MPA WAV MID RMI OGG", "MP2 MP3 MPA WAV MID RMI OGG"},
        {"MP3", "MP3"},
    };
    for (const Case& k : cases) {
        fakes::TestPlayer t;
        t.settings.set("ValidExt", k.stored);
        t.loadSettings();
        EXPECT_EQ(t.p().cfg().validExtensions, k.loaded) << k.stored;
    }
}

TEST(Settings, SaveRoundTripsAndKeepsTheOldPositionWhenNotSaving)
{
    fakes::TestPlayer t;
    t.settings.set("X", "1500");
    t.settings.set("Y", "3000");
    t.settings.set("WinSavePos", "1");
    t.loadSettings();
    fakes::configOf(t.p()).timeFmt = 1;
    fakes::configOf(t.p()).skinPath = "/my skins/";
    // Saved as 10 x 15 = 150 and 20 x 15 = 300.
    t.p().face().winPos = QPoint(10, 20);
    t.saveSettings();
    EXPECT_EQ(t.settings.get("TimeFmt"), "1");
    EXPECT_EQ(t.settings.get("SkinPath"), "/my skins/");
    EXPECT_EQ(t.settings.get("X"), "150");
    EXPECT_EQ(t.settings.get("Y"), "300");

    // Switched off: the stored position stays and still places the window.
    fakes::configOf(t.p()).saveWindowPosition = 0;
    t.p().face().winPos = QPoint(500, 500);
    t.saveSettings();
    EXPECT_EQ(t.settings.get("X"), "150");
    // A second player with the same store stands for the next start: 150 / 15 = 10 and 300 / 15 =
    // 20 place its window.
    fakes::TestPlayer again;
    again.settings.values = t.settings.values;
    again.loadSettings();
    EXPECT_EQ(again.p().face().winPos, QPoint(10, 20));
    EXPECT_EQ(again.p().cfg().timeFmt, 1);
}

TEST(Settings, WhereTheDesktopPlacesTheWindowNoPlaceIsWrittenOverTheLastKnownOne)
{
    struct Case {
        const char* what;
        bool stored; // X and Y from an earlier session on X11
    } cases[] = {{"a place from X11", true}, {"a first start", false}};
    for (const Case& k : cases) {
        fakes::TestPlayer t;
        // A Wayland client does not learn where its window is, so the place held by the face must
        // not be stored even with WinSavePos on.
        t.windowSystem.wayland = true;
        if (k.stored) {
            t.settings.set("X", "1500");
            t.settings.set("Y", "3000");
        }
        t.settings.set("WinSavePos", "1");
        t.loadSettings();
        t.p().face().winPos = QPoint(700, 400); // a computed centre, or whatever Qt was told
        t.saveSettings();
        // Without an earlier place the keys must stay absent, so that a later start does not take
        // a made-up one for real.
        EXPECT_EQ(t.settings.has("X"), k.stored) << k.what;
        EXPECT_EQ(t.settings.has("Y"), k.stored) << k.what;
        if (k.stored) {
            EXPECT_EQ(t.settings.get("X"), "1500") << k.what;
            EXPECT_EQ(t.settings.get("Y"), "3000") << k.what;
        }
        EXPECT_EQ(t.settings.get("WinSavePos"), "1") << k.what;
    }
}

TEST(ShutDown, WritesSettingsThenLastCoverAndLastTrack)
{
    fakes::TestPlayer t;
    t.write("default.skin", kSkin);
    t.p().lifecycle().startUp(QString(), false);
    for (int i = 0; i < 4; ++i)
        t.p().pl().append(QStringLiteral("e"), QStringLiteral("/music/e.mp3"));
    // Set directly, so the test has a current track to save without playing anything.
    fakes::stateOf(t.p().playback()).current = 3;
    fakes::StateAccess::lastCover(t.p().cover()) = "/covers/a.jpg";
    // Forgets what start-up wrote, so that the order checked below is that of the shutdown.
    t.settings.writes.clear();
    t.p().lifecycle().shutDown();
    const QStringList& w = t.settings.writes;
    // The settings from Skin to FriendlyNames take the first 25 writes, and LastCover and
    // LastTrack come at the end, so 27 is the least. The assertion also guards the indexes used
    // below.
    ASSERT_GE(w.size(), 27);
    EXPECT_EQ(w.first(), "Skin");
    EXPECT_EQ(w[24], "FriendlyNames");
    EXPECT_EQ(w[w.size() - 2], "LastCover");
    EXPECT_EQ(w.last(), "LastTrack");
    EXPECT_FALSE(w.contains("Path"));
    EXPECT_FALSE(w.contains("X")); // WinSavePos is off
    EXPECT_EQ(t.settings.get("LastTrack"), "3");
    EXPECT_EQ(t.settings.get("Skin"), t.path("default.skin"));
    EXPECT_TRUE(t.tray.removed);
    EXPECT_FALSE(t.p().playback().monitorRunning());
}

TEST(StartUp, MissingStoredSkinFallsBackToTheDefaultWithAMessage)
{
    fakes::TestPlayer t;
    t.write("default.skin", kSkin);
    t.settings.set("Skin", "/gone/old.skin");
    t.p().lifecycle().startUp(QString(), false);
    // Exactly one message, and an assertion because the next line reads its text.
    ASSERT_EQ(t.dialogs.messages.size(), 1);
    EXPECT_EQ(t.dialogs.messages[0], "Previously selected skin not found (/gone/old.skin)! Using default");
    EXPECT_EQ(t.p().cfg().skin, t.path("default.skin"));
    // Shutting down stores the skin in use, so the missing path is replaced and the next start
    // finds a skin that exists.
    t.p().lifecycle().shutDown();
    EXPECT_EQ(t.settings.get("Skin"), t.path("default.skin"));
}

TEST(StartUp, PutsTheTrayIconUpWithItsTipAndMenu)
{
    fakes::TestPlayer t;
    t.write("default.skin", kSkin);
    t.p().lifecycle().startUp(QString(), false);
    EXPECT_EQ(t.tray.tip, "Tonvik Pro");
    // An assertion, since front() and back() need a menu that is not empty.
    ASSERT_EQ(t.tray.menu.size(), 12u);
    EXPECT_EQ(t.tray.menu.front().caption, "&Info/Prefs...");
    EXPECT_EQ(t.tray.menu.back().code, 1);
}
