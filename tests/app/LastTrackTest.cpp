/*
 * Checks the track number that is saved at shutdown and shown again at the next start. Tests of
 * saving start a player, set the current number and shut down, then read LastTrack from the
 * settings. The test of restoring writes the settings and playlist first and starts the player on
 * them. The saved value is 0 for an empty list and otherwise the number of an existing entry.
 */
#include "app/Commands.h"
#include "app/Lifecycle.h"
#include "fakes/TestPlayer.h"
#include "playback/Playback.h"
#include "skin/BitmapText.h"

#include <gtest/gtest.h>

using namespace tonvik;

namespace {

// The shipped default skin, so the track number display is the real one.
void copyDefaultSkin(fakes::TestPlayer& t)
{
    // QFile::copy does not overwrite, so this has to run before anything else writes a
    // default.skin to the folder.
    for (const char* f : {"default.skin", "tonvik_main.bmp", "tonvik_res.bmp"})
        QFile::copy(QStringLiteral(TONVIK_BINARY_DIR "/") + f, t.path(f));
}

// Only the list text is made, not the files: entries(2) gives "t1.mp3" and "t2.mp3", each ended by
// CR LF.
QString entries(int n)
{
    QString m3u;
    for (int i = 1; i <= n; ++i)
        m3u += QStringLiteral("t%1.mp3\r\n").arg(i);
    return m3u;
}

} // namespace

TEST(LastTrack, ClearingThePlayingListFromTheTrayWithShuffleSavesZero)
{
    fakes::TestPlayer t;
    t.write("default.skin", "Tonvik Skin, x\n100,50,100,50,100,20\n,\n0,0,0,0,0,0,0,0\nE\n");
    Player& c = t.p();
    c.lifecycle().startUp(QString(), false);
    for (int i = 1; i <= 3; ++i)
        c.pl().append(QStringLiteral("t%1").arg(i), t.write(QStringLiteral("t%1.wav").arg(i), "data"));
    c.commands().run(Command::ToggleShuffle);
    ASSERT_TRUE(c.playback().state().shuffle);
    fakes::stateOf(c.playback()).current = 2;
    c.playback().play();
    ASSERT_TRUE(c.playback().state().playing);

    c.commands().run(Command::ClearPlaylist); // "Clear Playlist" from the tray menu
    // Clearing the list does not stop the engine. Moving its position to the full duration lets
    // the next ticks see the track end, with shuffle on and no entry to go to.
    t.engines.last->at = t.engines.duration;  // the track that went on playing ends
    for (int i = 0; i < 400; ++i)             // ten seconds of monitor ticks
        c.playback().monitorTick();
    EXPECT_FALSE(c.playback().state().playing);
    EXPECT_EQ(c.playback().state().current, 1);

    c.lifecycle().shutDown();
    // The current number in memory is 1, but with no entries 0 is saved.
    EXPECT_EQ(t.settings.get("LastTrack"), "0");
}

TEST(LastTrack, SavedNumberIsAnEntryThatExists)
{
    // With three entries, 2 and 3 are saved as they are, 9 lies past the end and becomes 1, and 0
    // becomes 3, the last entry. With no entries the result is 0 for whatever number is current.
    const struct {
        int count, tnum;
        const char* saved;
    } cases[] = {{0, 1, "0"}, {0, 5, "0"}, {3, 2, "2"}, {3, 3, "3"}, {3, 9, "1"}, {3, 0, "3"}};
    for (const auto& k : cases) {
        fakes::TestPlayer t;
        t.write("default.skin", "Tonvik Skin, x\n100,50,100,50,100,20\n,\n0,0,0,0,0,0,0,0\nE\n");
        Player& c = t.p();
        c.lifecycle().startUp(QString(), false);
        for (int i = 0; i < k.count; ++i)
            c.pl().append(QStringLiteral("e"), QStringLiteral("/music/e.mp3"));
        fakes::stateOf(c.playback()).current = int16_t(k.tnum);
        c.lifecycle().shutDown();
        EXPECT_EQ(t.settings.get("LastTrack"), k.saved) << k.count << " entries, current " << k.tnum;
    }
}

TEST(LastTrack, RestartShowsTheRememberedNumberBeforeAnythingPlays)
{
    // The list has seven entries: a stored 6 is shown as it is, no stored number gives 7, and 40
    // is past the end and gives 1.
    const struct {
        const char* stored;
        int shown;
    } cases[] = {{"6", 6}, {nullptr, 7}, {"40", 1}}; // no number: Play starts the last entry
    for (const auto& k : cases) {
        fakes::TestPlayer t;
        copyDefaultSkin(t);
        t.write("playlist.m3u", entries(7).toUtf8());
        t.settings.set("StartMd", "1");
        if (k.stored)
            t.settings.set("LastTrack", k.stored);
        Player& c = t.p();
        c.lifecycle().startUp(QString(), false);
        EXPECT_EQ(t.label(Label::Track), QStringLiteral(" %1").arg(k.shown)) << (k.stored ? k.stored : "none");
        ASSERT_TRUE(t.displayBox(Display::Track).visible);
        // Copied first, because showDisplay draws over the same cells. The expected number is then
        // drawn directly and both drawings are compared cell by cell.
        const std::vector<DisplayCell> shown = t.display(Display::Track);
        c.text().showDisplay(2, double(k.shown));
        ASSERT_EQ(shown.size(), t.displayBox(Display::Track).cells.size());
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i].src, t.displayBox(Display::Track).cells[i].src) << "display 2, cell " << i;
        EXPECT_FALSE(c.playback().state().playing);
    }
}
