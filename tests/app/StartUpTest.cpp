/*
 * Checks the state the player is in after startUp(): the skin in use, the playlist, the playback
 * state, the labels and the messages shown. The skins are small text files written into the test's
 * own folder before startUp() runs, since it reads them from there. The last test needs no player
 * and checks how command line arguments become one path.
 */
#include "app/Lifecycle.h"
#include "fakes/TestPlayer.h"

#include <gtest/gtest.h>

using namespace tonvik;

TEST(StartUp, FirstStartWithEmptyStoreUsesDefaultSkinAndEmptyPlaylist)
{
    fakes::TestPlayer t;
    t.write("default.skin", "Tonvik Skin, x\n10,10,10,10,10,10\n,\n0,0,0,0,0,0,0,0\nE\n");
    t.p().lifecycle().startUp(QString(), false);
    EXPECT_EQ(t.p().cfg().skin, t.path("default.skin"));
    EXPECT_EQ(t.p().pl().count(), 0);
    EXPECT_FALSE(t.p().playback().state().playing);
    // The current number is 1 even though the playlist is empty.
    EXPECT_EQ(t.p().playback().state().current, 1);
    EXPECT_TRUE(t.p().playback().monitorRunning());
    EXPECT_TRUE(t.dialogs.messages.isEmpty());
    // The knobs' numbers show from the start.
    EXPECT_EQ(t.label(Label::Volume), " 100");
    EXPECT_EQ(t.label(Label::Balance), "Centre");
    EXPECT_EQ(t.label(Label::Rate), "100%");
    EXPECT_EQ(t.label(Label::Time), "") << "no time, and no lone separator, while nothing plays";
}

TEST(StartUp, ASavedSkinThatCannotLoadGivesWayToTheShippedOne)
{
    struct Case {
        const char* what;
        QByteArray skin;
        const char* message;
    } cases[] = {
        {"an import skin whose folder is gone",
         "Tonvik Skin, x\n275,116\n275,116\n275,14\n*,skins/\n\"b|*.bmp\",a.bmp\n"
         "0,0,0,0,0,0,0,0\nR0,a.bmp\nU\nE\n",
         "imports its pictures from was not found"},
        {"not a skin", "nothing of the kind", "Invalid Skin!"},
    };
    for (const Case& k : cases) {
        fakes::TestPlayer t;
        // This default skin has a B4 line that neither saved skin has. The visible ToggleFold
        // button therefore shows that the skin was really applied, not just that its path was put
        // in the settings.
        t.write("default.skin", "Tonvik Skin, x\n10,10,10,10,10,10\n,\n0,0,0,0,0,0,0,0\nB4,0,0,5,5,0,0,,t\nE\n");
        t.write("saved.skin", k.skin);
        t.settings.set("Skin", t.path("saved.skin"));
        // The folder is never created, so the import skin's pictures cannot be found.
        t.settings.set("SkinImport", t.path("gone"));
        t.p().lifecycle().startUp(QString(), false);
        EXPECT_EQ(t.p().cfg().skin, t.path("default.skin")) << k.what;
        EXPECT_TRUE(t.button(Command::ToggleFold).visible) << k.what;
        ASSERT_EQ(t.dialogs.messages.size(), 1) << k.what;
        EXPECT_TRUE(t.dialogs.messages[0].contains(QString::fromLatin1(k.message)))
            << k.what << ": " << t.dialogs.messages[0].toStdString();
    }
}

TEST(StartUp, CommandLinePathIsTheJoinedArgumentsMadeAbsolute)
{
    // Arguments are joined with one space, so an unquoted "My Song.mp3" still works. A relative
    // path is put after the given folder and its ".." resolved, an address with a scheme stays as
    // it is, and no arguments give an empty path. None of these files has to exist.
    struct Case {
        QStringList args;
        const char* path;
    } cases[] = {
        {{"song.mp3"}, "/home/u/music/song.mp3"},          {{"My", "Song.mp3"}, "/home/u/music/My Song.mp3"},
        {{"./sub/../list.m3u"}, "/home/u/music/list.m3u"}, {{"/abs/x.mp3"}, "/abs/x.mp3"},
        {{"http://radio/stream"}, "http://radio/stream"},  {{}, ""},
    };
    for (const Case& k : cases)
        EXPECT_EQ(commandLinePath(k.args, "/home/u/music"), k.path) << k.args.join(u' ').toStdString();
}
