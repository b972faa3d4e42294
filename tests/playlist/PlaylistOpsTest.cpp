/*
 * Drives the playlist operations of a whole player and checks the entries, the selection, the
 * labels, the saved files and the engine calls that result. The player is built on fakes: a test
 * queues dialog answers before the call that asks, and a dialog with no answer left counts as
 * cancelled. Single files and playlists are added at once, whereas a folder is walked in the
 * background, so those tests wait for the add before they look at the list. The current track
 * counts from one and list rows count from zero, which explains many of the paired numbers.
 */
#include "fakes/TestPlayer.h"
#include "cover/CoverArt.h"
#include "playlist/PlaylistOps.h"
#include "playback/Playback.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDevice>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

using namespace tonvik;

namespace {

// The references are bound from t while the fixture is built, so t must stay the first member.
// Each test gets a new fixture and with it an empty list and fresh settings.
class PlaylistOpsTest : public ::testing::Test {
public:
    fakes::TestPlayer t;
    Player& c = t.p();
    PlaylistOps& ops = t.p().playlist();

    // Puts entries straight into the list, past the add operations. The files under /m need not
    // exist, since tests that use them do not play them.
    void fill(const QStringList& names)
    {
        QStringList paths;
        for (const QString& n : names)
            paths << "/m/" + n + ".mp3";
        c.pl().appendMany(names, paths);
    }
    // The label holds a space before the number, so expected texts read " 2" and not "2".
    QString count() const { return t.label(Label::Count); }
    // Reads raw bytes with no text conversion, so the comparisons see the carriage returns too.
    QByteArray readBack(const QString& p)
    {
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

} // namespace

// --- adding ---

TEST_F(PlaylistOpsTest, SelectFileAsksWithTitleFilterAndRemembersTheFilterForTheRun)
{
    fakes::configOf(c).path = t.path("");
    // The last value is the filter the user is taken to have picked; the second dialog below must
    // open with it.
    t.dialogs.answers.push_back({true, t.path("music/01 - First_Song.mp3"), 4});
    ASSERT_TRUE(ops.selectFile());
    ASSERT_EQ(t.dialogs.asked.size(), 1u);
    const auto& q = t.dialogs.asked[0];
    EXPECT_EQ(q.title, "Open Media file");
    const QStringList pairs = q.filter.split(u'|');
    // Labels and patterns alternate between the bars, so 14 parts are 7 filters.
    ASSERT_EQ(pairs.size(), 14);
    EXPECT_EQ(pairs[0], "All media files") << "every playable kind first, the usual pairs after it";
    for (const char* ext : {"*.MP3", "*.OGG", "*.OPUS", "*.FLAC", "*.M4A", "*.MKV", "*.WEBM"})
        EXPECT_TRUE(pairs[1].split(u';').contains(ext)) << ext;
    // The 2 steps over the bars after the first label and the first pattern, so the text starts at
    // the second filter.
    EXPECT_TRUE(
        q.filter.mid(pairs[0].size() + pairs[1].size() + 2).startsWith("MPEG Audio Files|*.MP?|ActiveMovie Files|"));
    EXPECT_TRUE(q.filter.endsWith("|Playlists|*.M3U;*.PLS|All Files|*.*"));
    EXPECT_EQ(q.filterIndex, 1);
    EXPECT_EQ(q.startDir, t.path(""));
    EXPECT_EQ(c.playlist().pending().name, "01 - First_Song.mp3");
    EXPECT_EQ(c.playlist().pending().title, "First Song");
    EXPECT_EQ(c.playlist().pending().path, t.path("music/01 - First_Song.mp3"));
    // The folder of the chosen file, with its closing slash, becomes the next starting folder and
    // is stored in the settings as well.
    EXPECT_EQ(c.cfg().path, t.path("music/"));
    EXPECT_EQ(t.settings.get("Path"), t.path("music/"));

    EXPECT_FALSE(ops.selectFile()); // cancelled
    EXPECT_EQ(t.dialogs.asked[1].filterIndex, 4);
    // A cancelled dialog also empties the pending entry, so the add() that follows has nothing to
    // add and cannot repeat the earlier choice.
    EXPECT_EQ(c.playlist().pending().name, "");
    ops.add();
    EXPECT_EQ(c.pl().count(), 0);
    EXPECT_EQ(count(), " 0");

    // A second player stands for a restart. Its filter is back at 1, so the choice lasts for one
    // run and is not kept like the folder.
    fakes::TestPlayer restarted;
    restarted.p().playlist().selectFile();
    EXPECT_EQ(restarted.dialogs.asked[0].filterIndex, 1);
}

TEST_F(PlaylistOpsTest, AddingSingleFilesMarksPicturesAndStartsTNumFromZero)
{
    // Zero means no current track yet. The first single add moves it to 1, while the second one
    // below finds 3 and leaves it alone.
    fakes::stateOf(c.playback()).current = 0;
    c.playlist().setAdd("/m/sleeve.JPG", "/m/sleeve.JPG", "sleeve");
    ops.add();
    EXPECT_EQ(c.pl().name(0), "sleeve (picture)");
    EXPECT_EQ(c.pl().path(0), "/m/sleeve.JPG");
    EXPECT_EQ(c.playback().state().current, 1);

    fakes::stateOf(c.playback()).current = 3;
    c.playlist().setAdd("/nowhere/track.mp3", "Commandline", "track"); // kept; playing it marks it missing
    ops.add();
    EXPECT_EQ(c.pl().names(), QStringList({"sleeve (picture)", "track"}));
    EXPECT_EQ(c.playback().state().current, 3);
    EXPECT_EQ(count(), " 2");
}

TEST_F(PlaylistOpsTest, DroppingThreeFilesAddsThemInDropOrder)
{
    // No folder is among the files, so they are in the list when the call returns and no wait is
    // needed.
    ops.dropFiles({"/m/c_song.mp3", "/m/a.wav", "/m/b.mid"});
    EXPECT_EQ(c.pl().names(), QStringList({"c song", "a", "b"}));
    EXPECT_EQ(c.pl().paths(), QStringList({"/m/c_song.mp3", "/m/a.wav", "/m/b.mid"}));
    EXPECT_EQ(count(), " 3");
}

TEST_F(PlaylistOpsTest, DroppingAFolderAddsItsTreeByValidExtWithoutTouchingTNum)
{
    t.write("drop/one.mp3", "x");
    t.write("drop/Two.MP3", "x");
    t.write("drop/notes.txt", "x");
    t.write("drop/sub/three.wav", "x");
    fakes::stateOf(c.playback()).current = 0;
    // The setting is a list separated by spaces and matched without regard to case: Two.MP3 gets
    // in and notes.txt does not.
    fakes::configOf(c).validExtensions = "mp2 mp3 wav";
    ops.dropFiles({t.path("drop")});
    ASSERT_TRUE(t.waitForAdd());
    // A folder's own files come before those of its subfolders, and case is ignored in the order:
    // "one" stands before "Two", which a plain byte order would reverse.
    EXPECT_EQ(c.pl().paths(),
              QStringList({t.path("drop/one.mp3"), t.path("drop/Two.MP3"), t.path("drop/sub/three.wav")}));
    EXPECT_EQ(c.pl().names(), QStringList({"one", "Two", "three"}));
    // Stays at zero, unlike after a single file taken through add().
    EXPECT_EQ(c.playback().state().current, 0);
    EXPECT_EQ(count(), " 3");
}

TEST_F(PlaylistOpsTest, DefaultExtensionsAddEveryKindTheEnginePlays)
{
    const QStringList media = {"a.ogg", "b.flac", "c.opus", "d.m4a", "e.oga", "f.wv", "g.mkv", "h.webm", "i.mp4"};
    for (const QString& f : media)
        t.write("music/" + f, "x");
    t.write("music/cover.jpg", "x");
    t.write("music/notes.txt", "x");
    t.write("music/album.cue", "x");
    ops.dropFiles({t.path("music")});
    ASSERT_TRUE(t.waitForAdd());
    QStringList got = c.pl().paths();
    // Both sides are in name order, so this test is about which files are taken and not about the
    // order of the walk. The names in media are already sorted.
    got.sort();
    QStringList want;
    for (const QString& f : media)
        want << t.path("music/" + f);
    EXPECT_EQ(got, want);
}

TEST_F(PlaylistOpsTest, ListTitleNamesTheEntryWhilePlayingAndIsWrittenBack)
{
    t.write("l/song.wav", "x");
    const QString list = t.write("l/list.m3u", "#EXTM3U\r\n#EXTINF:3,Nice Title\r\nsong.wav\r\n");
    ops.dropFiles({list});
    ASSERT_EQ(c.pl().names(), QStringList({"Nice Title"}));
    // Makes the first entry the current one, which play() then starts.
    fakes::stateOf(c.playback()).current = 1;
    c.playback().play();
    EXPECT_EQ(t.label(Label::Title), "Nice Title") << "the song name shown";
    ASSERT_TRUE(ops.write(list));
    // The written length is the 3 from the list, since the file itself holds a single letter and
    // has no length to read.
    EXPECT_EQ(readBack(list), "#EXTM3U\r\n#EXTINF:3,Nice Title\r\nsong.wav\r\n");
}

TEST_F(PlaylistOpsTest, DroppedPlaylistIsAppendedWithoutClearingOrPlaying)
{
    fill({"kept"});
    // Both settings are on to show that a drop ignores them; they take effect in load(), which has
    // its own test below.
    fakes::configOf(c).clearPlaylistFirst = 1;
    fakes::configOf(c).autoPlay = 1;
    fakes::stateOf(c.playback()).current = 0;
    QString list = t.write("lists/party.m3u", "#EXTM3U\r\nx.mp3\r\ny.mp3\r\n");
    ops.dropFiles({list});
    EXPECT_EQ(c.pl().paths(), QStringList({"/m/kept.mp3", t.path("lists/x.mp3"), t.path("lists/y.mp3")}));
    EXPECT_EQ(c.playback().state().current, 0);
    // An empty log means that no engine was asked for anything, not even to open the file.
    EXPECT_TRUE(t.engines.log.calls.isEmpty());
    EXPECT_EQ(t.label(Label::Playlist), "party");
}

TEST_F(PlaylistOpsTest, AddFromDirHandsTheFilesOnInBatchesWithBothListsInStep)
{
    // 600 files make more than two batches of 256: the count goes to 256, 512 and then 600, which
    // gives the three signals expected below.
    for (int i = 0; i < 600; ++i)
        t.write(QStringLiteral("big/f%1.mp3").arg(i, 3, 10, QChar(u'0')), "");
    QList<int> counts;
    bool inStep = true;
    QObject::connect(&ops, &PlaylistOps::countChanged, [&](int n) {
        counts << n;
        // Checked inside the signal, because a mismatch between batches would be gone by the time
        // the add ends. The reported number must also be the count at that very moment.
        inStep = inStep && c.pl().names().size() == c.pl().paths().size() && n == c.pl().count();
    });
    // The answer ends in a slash, and the paths checked below still have just one between folder
    // and file.
    t.dialogs.dirAnswers.push_back(t.path("big/"));
    ops.addFromDir();
    EXPECT_EQ(t.dialogs.asked.back().title, "Select Directory containing Media Files:");
    EXPECT_TRUE(ops.adding());
    ASSERT_TRUE(t.waitForAdd());
    EXPECT_GE(counts.size(), 3) << "the count grows as the batches come";
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_TRUE(inStep);
    EXPECT_EQ(c.pl().count(), 600);
    EXPECT_EQ(c.pl().path(599), t.path("big/f599.mp3"));
    EXPECT_EQ(count(), " 600");

    ops.addFromDir(); // cancelled
    EXPECT_EQ(c.pl().count(), 600);
}

// --- removing, moving, clearing ---

TEST_F(PlaylistOpsTest, RemovingFixesTheSelectionAndNeverTouchesTNum)
{
    // After a removal the selection is the removed row, limited to the last one left, whatever was
    // selected before. Removing row 1 with row 0 selected leaves 1; removing row 2 of three leaves
    // 1, since row 2 is gone. A row out of range changes neither list nor selection.
    struct Case {
        int selected, remove;
        QStringList left;
        int selectedAfter;
    } cases[] = {
        {2, 2, {"a", "b"}, 1},                                   // the last entry: the new last is selected
        {0, 1, {"a", "c"}, 1},                                   // the index stays where it was
        {1, 0, {"b", "c"}, 0},       {1, 3, {"a", "b", "c"}, 1}, // out of range: nothing
        {1, -1, {"a", "b", "c"}, 1},
    };
    for (const Case& k : cases) {
        c.pl().clear();
        fill({"a", "b", "c"});
        c.pl().setSelected(k.selected);
        // Three is the last of the three entries. It stays 3 even when two are left, so the
        // current number can point past the end after a removal.
        fakes::stateOf(c.playback()).current = 3;
        ops.removeEntry(k.remove);
        EXPECT_EQ(c.pl().names(), k.left) << k.remove;
        EXPECT_EQ(c.pl().paths().size(), k.left.size());
        EXPECT_EQ(c.pl().selected(), k.selectedAfter) << k.remove;
        EXPECT_EQ(c.playback().state().current, 3);
        EXPECT_EQ(count(), " " + QString::number(k.left.size()));
    }
}

TEST_F(PlaylistOpsTest, RemovingTheOnlyEntryLeavesNoSelectionAndZeroCount)
{
    fill({"only"});
    c.pl().setSelected(0);
    ops.deleteSelected();
    EXPECT_EQ(c.pl().count(), 0);
    // With no rows left the limit gives -1, which is also the value for no selection.
    EXPECT_EQ(c.pl().selected(), -1);
    EXPECT_EQ(count(), " 0");
}

TEST_F(PlaylistOpsTest, DeleteWithNothingSelectedRemovesNothing)
{
    fill({"a", "b"});
    // The new list has no selection, and the missing row must not be taken as the first or last
    // one.
    ops.deleteSelected();
    EXPECT_EQ(c.pl().count(), 2);
    EXPECT_EQ(count(), " 2");
}

TEST_F(PlaylistOpsTest, MovingSwapsWithTheNeighbourAndCarriesTheSelection)
{
    fill({"a", "b", "c", "d"});
    fakes::stateOf(c.playback()).current = 2;
    c.pl().setSelected(0);
    // The argument is a step and the entry moved is the selected one. As the selection goes along,
    // two steps carry "a" from row 0 to row 2, and the step back puts it in row 1.
    ops.moveEntry(1);
    ops.moveEntry(1);
    EXPECT_EQ(c.pl().names(), QStringList({"b", "c", "a", "d"}));
    EXPECT_EQ(c.pl().paths(), QStringList({"/m/b.mp3", "/m/c.mp3", "/m/a.mp3", "/m/d.mp3"}));
    EXPECT_EQ(c.pl().selected(), 2);
    ops.moveEntry(-1);
    EXPECT_EQ(c.pl().names(), QStringList({"b", "a", "c", "d"}));
    // The current number stays 2 although another entry now stands there.
    EXPECT_EQ(c.playback().state().current, 2);
}

TEST_F(PlaylistOpsTest, MovesPastTheEndsOrWithoutSelectionDoNothing)
{
    fill({"a", "b", "c"});
    // With nothing selected, a step of 1 from -1 would lead to row 0, which exists. Checking the
    // target row alone is therefore not enough; the selection has to be checked as well.
    for (auto [sel, d] : {std::pair{0, -1}, {2, 1}, {-1, 1}, {-1, -1}}) {
        c.pl().setSelected(sel);
        ops.moveEntry(d);
        EXPECT_EQ(c.pl().names(), QStringList({"a", "b", "c"}));
        EXPECT_EQ(c.pl().selected(), sel);
    }
}

TEST_F(PlaylistOpsTest, ClearEmptiesTheListAndNamesItUntitled)
{
    fill({"a", "b"});
    // Two is a value that clear() must change: it sets the current track to 1, not to zero.
    fakes::stateOf(c.playback()).current = 2;
    c.cover().setPlCover("/m/a.jpg");
    c.face().setLabel(Label::Playlist, "party");
    c.face().cover.picture = QImage(4, 4, QImage::Format_RGB32);
    // The picture is both shown and kept as that of the playing track, so clear() has to drop both
    // copies or the old one could come back.
    c.cover().nowPlaying = c.face().cover.picture;
    c.cover().nowPlayingLoaded = true;
    ops.clear();
    EXPECT_TRUE(c.face().cover.picture.isNull());
    EXPECT_TRUE(c.cover().nowPlaying.isNull());
    EXPECT_EQ(c.pl().count(), 0);
    EXPECT_EQ(c.pl().selected(), -1);
    EXPECT_EQ(c.playback().state().current, 1);
    EXPECT_EQ(t.label(Label::Playlist), "untitled");
    EXPECT_EQ(count(), " 0");
    EXPECT_EQ(c.cover().plCover(), "");
}

TEST_F(PlaylistOpsTest, DoubleClickPlaysTheClickedRow)
{
    fill({"a", "b"});
    // The clicked row is the one entry with a real file behind it, so the engine gets as far as
    // opening it.
    QString track = t.write("c.wav", "RIFF");
    c.pl().append("c", track);
    ops.doubleClick(2);
    EXPECT_EQ(c.playback().state().current, 3);
    EXPECT_TRUE(t.engines.log.calls.contains("open:" + track));
    // A click outside the rows gives -1 and leaves the current track as it was.
    ops.doubleClick(-1);
    EXPECT_EQ(c.playback().state().current, 3);
}

// --- playlist files ---

TEST_F(PlaylistOpsTest, ReadingNamesTheListAndFindsItsPicture)
{
    QString list = t.write("lists/list.m3u", "a.mp3\r\n");
    // Both pictures carry the list's name; the .jpg is the one taken.
    t.write("lists/list.bmp", "x");
    t.write("lists/list.jpg", "x");
    fakes::stateOf(c.playback()).current = 5;
    ops.read(list);
    EXPECT_EQ(t.label(Label::Playlist), "list");
    EXPECT_EQ(c.cover().plCover(), t.path("lists/list.jpg"));
    EXPECT_EQ(c.pl().paths(), QStringList({t.path("lists/a.mp3")}));
    // Reading a list does not move the current track. The reset seen in the load test comes from
    // clearing first.
    EXPECT_EQ(c.playback().state().current, 5);
    EXPECT_EQ(count(), " 1");
}

TEST_F(PlaylistOpsTest, MissingPlaylistStillNamesTheListAndRefreshesTheCount)
{
    fill({"a"});
    ops.read(t.path("gone.pls"));
    // The name is taken from the path before it matters whether the file can be read, while the
    // entries already there are kept.
    EXPECT_EQ(t.label(Label::Playlist), "gone");
    EXPECT_EQ(c.cover().plCover(), "");
    EXPECT_EQ(c.pl().count(), 1);
    EXPECT_EQ(count(), " 1");
}

TEST_F(PlaylistOpsTest, ReadingNeverGrowsTheListBeyond32766)
{
    QStringList names, paths;
    // Leaves room for two entries, so of the five lines in the file the first two get in and 2.mp3
    // ends up last.
    for (int i = 0; i < Playlist::kMaxEntries - 2; ++i) {
        names << "n";
        paths << "/m/n.mp3";
    }
    c.pl().appendMany(names, paths);
    QString list = t.write("lists/five.m3u", "1.mp3\r\n2.mp3\r\n3.mp3\r\n4.mp3\r\n5.mp3\r\n");
    ops.read(list);
    EXPECT_EQ(c.pl().count(), Playlist::kMaxEntries);
    EXPECT_EQ(c.pl().path(Playlist::kMaxEntries - 1), t.path("lists/2.mp3"));
    // Now the list is full, and a second read must add nothing.
    ops.read(list);
    EXPECT_EQ(c.pl().count(), Playlist::kMaxEntries);
    EXPECT_EQ(count(), " 32766");
}

// Each case builds its own player, so status and messages from one case cannot satisfy the next.
// Every way in is tried, as lists, folders and drops reach the limit by different routes.
TEST(PlaylistLimit, EntriesAFullListLeavesOutAreToldOnceInTheStatusAndAMessage)
{
    const int full = Playlist::kMaxEntries;
    // With two places free, five new files leave out 3. From an empty list, 50000 lines leave out
    // 17234. The last case fills the list exactly and must stay silent.
    struct Case {
        const char* how;
        int before; // entries in the list already
        int leftOut;
    } cases[] = {
        {"m3u", 0, 50000 - full}, {"m3u", full - 2, 3},  {"pls", full - 2, 3},
        {"folder", full - 2, 3},  {"drop", full - 2, 3}, {"m3u", 0, 0},
    };
    for (const Case& k : cases) {
        fakes::TestPlayer t;
        Player& c = t.p();
        QStringList names, paths;
        for (int i = 0; i < k.before; ++i) {
            names << "n";
            paths << "/m/n.mp3";
        }
        c.pl().appendMany(names, paths);
        // From an empty list the file holds the full number plus what is to be left out; otherwise
        // it has five lines for two places.
        const int lines = k.before == 0 ? full + k.leftOut : 5;
        QByteArray m3u, pls = "[playlist]\r\n";
        QStringList files;
        for (int i = 1; i <= lines; ++i) {
            m3u += QByteArray::number(i) + ".mp3\r\n";
            pls += "File" + QByteArray::number(i) + "=" + QByteArray::number(i) + ".mp3\r\n";
        }
        const QString how = k.how;
        if (how == "m3u")
            c.playlist().read(t.write("lists/long.m3u", m3u));
        else if (how == "pls")
            c.playlist().read(t.write("lists/long.pls", pls));
        else
            for (int i = 1; i <= lines; ++i)
                files << t.write(QStringLiteral("dir/%1.mp3").arg(i), "x");
        if (how == "folder")
            c.playlist().dropFiles({t.path("dir")});
        else if (how == "drop")
            c.playlist().dropFiles(files);
        ASSERT_TRUE(t.waitForAdd());
        // Gives anything posted at the end of the add its turn before the messages are counted.
        QCoreApplication::processEvents();

        EXPECT_EQ(c.pl().count(), std::min(full, k.before + lines)) << k.how << k.leftOut;
        if (k.leftOut == 0) {
            EXPECT_TRUE(t.dialogs.messages.isEmpty());
            continue;
        }
        EXPECT_EQ(t.label(Label::Status), QStringLiteral("%1 entries left out").arg(k.leftOut)) << k.how;
        // One message for the whole add, even when the files were dropped one by one.
        ASSERT_EQ(t.dialogs.messages.size(), 1) << k.how << " " << k.leftOut;
        EXPECT_TRUE(t.dialogs.messages[0].contains(QStringLiteral("%1 more were left out").arg(k.leftOut)))
            << t.dialogs.messages[0].toStdString();
    }
}

TEST_F(PlaylistOpsTest, SavedRelativeLinesResolveAgainstTheFolderTheyAreReadFrom)
{
    QString a = t.path("a/");
    QDir().mkpath(a);
    // The entries with an empty path and with the leading asterisks do not reach the file, so four
    // lines are written for six entries.
    c.pl().appendMany({"x", "y", "z", "gone", "odd", "radio"},
                      {a + "x.mp3", a + "sub/y.mp3", "/elsewhere/z.mp3", "", a + "**odd.mp3", "http://radio/live"});
    ASSERT_TRUE(ops.write(a + "list.m3u"));
    EXPECT_EQ(readBack(a + "list.m3u"), QByteArray("x.mp3\r\nsub/y.mp3\r\n/elsewhere/z.mp3\r\nhttp://radio/live\r\n"));

    // The same bytes in another folder: relative lines now lead into b, while the absolute path
    // and the address stay as they were.
    QString b = t.write("b/list.m3u", readBack(a + "list.m3u"));
    ops.clear();
    ops.read(b);
    EXPECT_EQ(c.pl().paths(),
              QStringList({t.path("b/x.mp3"), t.path("b/sub/y.mp3"), "/elsewhere/z.mp3", "http://radio/live"}));
    EXPECT_TRUE(t.dialogs.messages.isEmpty());
}

TEST_F(PlaylistOpsTest, ReadOnlyTargetKeepsTheOldFileAndSaysSo)
{
    QString target = t.write("ro.m3u", "old.mp3\r\n");
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    fill({"new"});
    EXPECT_FALSE(ops.write(target));
    // A failed write must leave the earlier content whole, not emptied or half replaced.
    EXPECT_EQ(readBack(target), QByteArray("old.mp3\r\n"));
    ASSERT_EQ(t.dialogs.messages.size(), 1);
    // After the path and the colon comes the reason given for the failure, which is left unchecked
    // because its wording may differ.
    EXPECT_TRUE(
        t.dialogs.messages[0].startsWith("Unable to write Playlist! Is the file read-only?\n\n" + target + ": "));
    EXPECT_EQ(t.dialogs.messageTitles[0], ""); // the program's title

    // A missing folder is not created; the write fails and shows a message of its own.
    EXPECT_FALSE(ops.write(t.path("no/such/folder/x.m3u")));
    EXPECT_EQ(t.dialogs.messages.size(), 2);
}

TEST_F(PlaylistOpsTest, LoadAsksClearsReadsAndPlaysAsSet)
{
    fill({"old"});
    QString list = t.write("lists/new.pls", "[playlist]\r\nFile1=x.wav\r\n");
    QString track = t.write("lists/x.wav", "RIFF");
    fakes::configOf(c).path = "/start/";
    fakes::configOf(c).clearPlaylistFirst = 1;
    fakes::configOf(c).autoPlay = 1;
    // Four shows that the track is reset: clearing sets it to 1, and automatic play then starts
    // the first entry of the new list.
    fakes::stateOf(c.playback()).current = 4;
    t.dialogs.answers.push_back({true, list});
    ops.load();
    const auto& q = t.dialogs.asked[0];
    EXPECT_EQ(q.kind, "open");
    EXPECT_EQ(q.title, "Load Playlist");
    EXPECT_EQ(q.filter, "MP3 Playlists (*.M3U)|*.M3U|Playlists (*.PLS)|*.PLS");
    EXPECT_EQ(q.filterIndex, 1);
    EXPECT_EQ(q.startDir, "/start/");
    // The folder of the chosen list replaces the starting folder in the settings.
    EXPECT_EQ(t.settings.get("Path"), t.path("lists/"));
    EXPECT_EQ(c.pl().paths(), QStringList({track}));
    EXPECT_EQ(c.playback().state().current, 1);
    EXPECT_TRUE(t.engines.log.calls.contains("open:" + track));
    EXPECT_EQ(t.label(Label::Playlist), "new");

    // The question comes before the clearing, so a cancelled dialog costs the user nothing.
    ops.load(); // cancelled: not even cleared
    EXPECT_EQ(c.pl().count(), 1);
}

TEST_F(PlaylistOpsTest, LoadWithoutClearFirstAppends)
{
    fill({"old"});
    QString list = t.write("lists/more.m3u", "x.mp3\r\n");
    // Neither clearing nor automatic play is switched on here, so the current track keeps its
    // number.
    fakes::stateOf(c.playback()).current = 4;
    t.dialogs.answers.push_back({true, list});
    ops.load();
    EXPECT_EQ(c.pl().names(), QStringList({"old", "x"}));
    EXPECT_EQ(c.playback().state().current, 4);
}

TEST_F(PlaylistOpsTest, SaveAsksWritesAndNamesTheList)
{
    QDir().mkpath(t.path("out"));
    c.pl().appendMany({"x"}, {t.path("out/x.mp3")});
    fakes::configOf(c).path = "/start/";
    // The .pls name is kept for the file and its label, though the filter offers M3U alone.
    t.dialogs.answers.push_back({true, t.path("out/mine.pls")});
    ops.save();
    const auto& q = t.dialogs.asked[0];
    EXPECT_EQ(q.kind, "save");
    EXPECT_EQ(q.title, "Save Playlist");
    EXPECT_EQ(q.filter, "MP3 Playlists (*.M3U)|*.M3U");
    EXPECT_EQ(q.startDir, "/start/");
    EXPECT_EQ(readBack(t.path("out/mine.pls")), QByteArray("x.mp3\r\n")); // M3U lines whatever the name
    EXPECT_EQ(t.label(Label::Playlist), "mine");
    EXPECT_EQ(c.cfg().path, t.path("out/"));
}

TEST_F(PlaylistOpsTest, SaveAddsTheListExtensionOnlyToANameWithout)
{
    // The folder name has a dot in it, so looking for an extension in the whole path would wrongly
    // find one for "saved".
    QDir().mkpath(t.path("out.d"));
    c.pl().appendMany({"x"}, {t.path("out.d/x.mp3")});
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"saved", "saved.m3u"}, {"saved.m3u", "saved.m3u"}, {"saved.M3U8", "saved.M3U8"}};
    for (const auto& k : cases) {
        t.dialogs.answers.push_back({true, t.path("out.d/") + k.typed});
        ops.save();
        EXPECT_TRUE(QFile::exists(t.path("out.d/") + k.written)) << k.typed;
        EXPECT_EQ(t.label(Label::Playlist), "saved") << k.typed;
    }
    // The name without an extension must not be left behind as a second file.
    EXPECT_FALSE(QFile::exists(t.path("out.d/saved")));
}

TEST_F(PlaylistOpsTest, BrokenPlaylistFilesNeitherCrashNorHang)
{
    // Binary noise under a playlist's name.
    QByteArray noise(64 * 1024, '\0');
    // A fixed start value gives the same noise in each run, so a failure can be repeated. The top
    // byte is used because the low bits of such a generator follow short patterns.
    uint32_t x = 12345;
    for (char& ch : noise) {
        x = x * 1103515245u + 12345u;
        ch = char(x >> 24);
    }
    ops.read(t.write("noise.m3u", noise));
    // What noise yields is not laid down; the one demand is that each name has a path.
    EXPECT_EQ(c.pl().names().size(), c.pl().paths().size());

    // 200 MB: a good line, then zeros (sparse, so the test stays quick).
    c.pl().clear();
    QString big = t.write("big.m3u", "first.mp3\r\n");
    // Making the file longer this way fills it with zeros without writing them. They must add no
    // entry and not slow the read down to a hang.
    ASSERT_EQ(::truncate(QFile::encodeName(big).constData(), 200LL * 1024 * 1024), 0);
    ops.read(big);
    EXPECT_EQ(c.pl().paths(), QStringList({t.path("first.mp3")}));

    // A folder and a pipe named like playlists.
    c.pl().clear();
    QDir().mkpath(t.path("folder.m3u"));
    ops.read(t.path("folder.m3u"));
    // Nothing writes to the pipe, so a read that opened it and waited would never come back.
    ASSERT_EQ(::mkfifo(QFile::encodeName(t.path("pipe.pls")).constData(), 0600), 0);
    ops.read(t.path("pipe.pls"));
    EXPECT_EQ(c.pl().count(), 0);
    EXPECT_EQ(count(), " 0");
}
