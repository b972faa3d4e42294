/*
 * Sorts, reverses and drags playlist entries through a composed test player, then checks the
 * names, paths, current song and selection that result. Entries go in through the list or the
 * player's helper, the playlist operations rearrange them, and the list is read back as names.
 * Artist and album come from tags read in the background, so the table of sort keys waits for that
 * reading before it compares. Rows of a table share one list, each starting from the order the row
 * before left.
 */
#include "fakes/TestPlayer.h"
#include "mediainfo/Mp3Fixtures.h"
#include "playlist/PlaylistOps.h"
#include "playlist/PlaylistSort.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace tonvik;
using fixtures::mp3Bytes;
using fixtures::tag;

namespace {

struct PlaylistSortTest : ::testing::Test {
    fakes::TestPlayer t;
    Player& c = t.p();
    // Entry names in list order.
    QStringList names() const { return c.pl().names(); }
};

} // namespace

TEST_F(PlaylistSortTest, EachKeySortsWithoutRegardToCaseNumbersByValueAndEmptyKeysLast)
{
    // name, file, ID3v1 artist, album
    struct Entry {
        const char *name, *file, *artist, *album;
    } entries[] = {
        {"track 10", "b/Zeta.mp3", "beta", "Two"},
        {"Track 2", "c/alpha.mp3", "", "one"},
        {"radio", "", "", ""},
        {"apple", "a/Mid.mp3", "Alpha", ""},
    };
    for (const Entry& e : entries) {
        // An entry without a file writes nothing and gets a stream address instead, so it has no
        // tags, and its file name key is the address's last part, live.
        const QString path = *e.file ? t.write(e.file, mp3Bytes(2000, tag("x", e.artist, e.album))) : QString();
        c.pl().append(e.name, *e.file ? path : QStringLiteral("http://radio.example/live"));
    }
    // Ties show that the sort is stable: radio and Track 2 both lack an artist and keep their
    // order from the title sort, and the album sort then leaves apple before radio as the artist
    // sort had them.
    struct Case {
        SortKey key;
        QStringList want;
    } cases[] = {
        {SortKey::Title, {"apple", "radio", "Track 2", "track 10"}},
        {SortKey::Artist, {"apple", "track 10", "radio", "Track 2"}}, // no artist: last, in the order they had
        {SortKey::Album, {"Track 2", "track 10", "apple", "radio"}},
        {SortKey::FileName, {"Track 2", "radio", "apple", "track 10"}}, // alpha, live, Mid, Zeta
        {SortKey::Path, {"apple", "track 10", "Track 2", "radio"}},     // ".../a", ".../b", ".../c", "http:"
    };
    for (const Case& k : cases) {
        c.playlist().sort(k.key);
        // Artist and album wait for the tags, read in the background.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !c.playlist().readingTitles(); }, 10000));
        EXPECT_EQ(names(), k.want) << int(k.key);
        for (int i = 0; i < c.pl().count(); ++i)
            EXPECT_EQ(c.pl().path(i).isEmpty(), false) << "names and paths move together";
    }
    c.playlist().reverse();
    EXPECT_EQ(names(), QStringList({"radio", "Track 2", "track 10", "apple"}));
}

TEST_F(PlaylistSortTest, TheCurrentSongAndTheSelectionGoWithTheirEntries)
{
    for (const char* n : {"c", "a", "b"})
        t.add(QString::fromLatin1(n) + ".mp3", mp3Bytes(2000));
    // play counts entries from 1 and setSelected from 0, so the same 2 means a in one call and b
    // in the other.
    t.play(2);             // "a"
    c.pl().setSelected(2); // "b"
    c.playlist().sort(SortKey::Title);
    EXPECT_EQ(names(), QStringList({"a", "b", "c"}));
    EXPECT_EQ(c.playback().state().current, 1) << "the next track follows the song, not the number";
    EXPECT_EQ(c.pl().selected(), 1);
    c.playback().nextTrack();
    EXPECT_EQ(c.playback().state().songPath, t.path("b.mp3"));

    c.pl().reorder({0, 0, 1}); // not an order of the entries: nothing changes
    EXPECT_EQ(names(), QStringList({"a", "b", "c"}));
}

TEST_F(PlaylistSortTest, ADraggedEntryLandsWhereItWasLetGoAndStaysSelected)
{
    for (const char* n : {"a", "b", "c", "d"})
        c.pl().append(n, t.path(n));
    // The target is the index the entry has after the move: a taken from 0 and let go at 2 gives
    // b, c, a, d.
    struct Case {
        int from, to;
        QStringList want;
    } cases[] = {
        {0, 2, {"b", "c", "a", "d"}},
        {3, 0, {"d", "b", "c", "a"}},
        {1, 1, {"d", "b", "c", "a"}},
        {2, 9, {"d", "b", "c", "a"}}, // outside the list: nothing
    };
    for (const Case& k : cases) {
        c.playlist().moveEntryTo(k.from, k.to);
        EXPECT_EQ(names(), k.want) << k.from << "->" << k.to;
        if (k.to < c.pl().count()) {
            EXPECT_EQ(c.pl().selected(), k.to);
        }
    }
    EXPECT_EQ(c.pl().paths(), QStringList({t.path("d"), t.path("b"), t.path("c"), t.path("a")}));
}
