// Added files show their tag titles before anything plays: the tags are read
// in the background, named in the form the friendly-names setting gives, kept
// for the sorts and written back into a saved playlist.
#include "fakes/TestPlayer.h"
#include "mediainfo/EntryTagRead.h"
#include "mediainfo/TaggedMedia.h"
#include "playlist/PlaylistOps.h"

#include <QTest>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace tonvik;
using testmedia::have;
using testmedia::run;

namespace {

// Fixture for tests that make real tagged audio files and let a whole player add them. The
// references c and ops are bound from t while the object is built, so t must stay declared before
// them.
class EntryTitles : public ::testing::Test {
public:
    fakes::TestPlayer t;
    Player& c = t.p();
    PlaylistOps& ops = c.playlist();

    // GTEST_SKIP returns from SetUp and the test body does not run, so a machine without the
    // encoders reports a skip and not a failure.
    void SetUp() override
    {
        for (const char* tool : {"sox", "lame", "flac", "oggenc"})
            if (!have(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
        tone = t.path("tone.wav");
        // Three seconds of mono sound that every encoder below takes as its input. This is where
        // the expected length of 3 and the #EXTINF:3 lines in the tests come from.
        ASSERT_TRUE(run("sox", {"-n", "-r", "44100", "-c", "1", "-b", "16", tone, "synth", "3", "sine", "440"}));
    }
    // Files as the encoders tag them; an empty title leaves the file untagged.
    QString mp3(const QString& name, const QString& title, const QString& artist)
    {
        // With an empty title no tag option is passed at all, so an artist given with it is
        // dropped too. UTF-16 tags carry characters outside Latin-1, such as the long dash in the
        // first test.
        QStringList a{"--quiet"};
        if (!title.isEmpty())
            a << "--id3v2-only"
              << "--id3v2-utf16"
              << "--tt" << title << "--ta" << artist << "--tl"
              << "Album";
        const QString out = t.path(name);
        QDir().mkpath(out.left(out.lastIndexOf(u'/')));
        // An encoder that fails gives an empty string, which is why callers assert that the
        // returned path is not empty before they use it.
        return run("lame", a << tone << out) ? out : QString();
    }
    // Unlike mp3(), this passes both fields even when they are empty, so its files are never
    // without a tag option.
    QString flac(const QString& name, const QString& title, const QString& artist)
    {
        const QString out = t.path(name);
        QDir().mkpath(out.left(out.lastIndexOf(u'/')));
        return run("flac", {"-s", "-f", "-T", "TITLE=" + title, "-T", "ARTIST=" + artist, tone, "-o", out}) ? out
                                                                                                            : QString();
    }
    QString ogg(const QString& name, const QString& title, const QString& artist)
    {
        const QString out = t.path(name);
        QDir().mkpath(out.left(out.lastIndexOf(u'/')));
        return run("oggenc", {"-Q", "-t", title, "-a", artist, tone, "-o", out}) ? out : QString();
    }
    // Every title read and shown.
    bool waitForTitles()
    {
        // The add is waited for first: readingTitles() asked alone could be false just because a
        // folder's files had not reached the list yet.
        return t.waitForAdd() && QTest::qWaitFor([&] { return !ops.readingTitles(); }, 20000);
    }
    QString tone;
};

// A file that cannot be opened gives an empty array, so a missing playlist fails the comparison
// with its expected text.
QByteArray readBack(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(EntryTitles, AFolderShowsItsTagTitlesWithoutAPlayInTheFriendlyNamesForm)
{
    const QString joga = QString::fromUtf8("J\xC3\xB3ga \xE2\x80\x94 Remastered Edition 2027");
    const QString bjork = QString::fromUtf8("Bj\xC3\xB6rk");
    ASSERT_FALSE(mp3("music/01 - a.mp3", joga, bjork).isEmpty());
    ASSERT_FALSE(flac("music/02_b.flac", "Flac Song", "Band").isEmpty());
    ASSERT_FALSE(ogg("music/03.c.ogg", "Ogg Song", "").isEmpty()); // no artist: the title alone
    ASSERT_FALSE(mp3("music/04_Plain_File.mp3", "", "").isEmpty());

    // The same four files go through both settings. The untagged file shows what happens without a
    // title: its name is tidied to "04 Plain File" in the friendly form and keeps its underscores
    // otherwise.
    struct Case {
        bool friendly;
        QStringList want;
    } cases[] = {
        {true, {bjork + " - " + joga, "Band - Flac Song", "Ogg Song", "04 Plain File"}},
        {false, {joga, "Flac Song", "Ogg Song", "04_Plain_File"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.friendly);
        ops.clear();
        // The setting is changed before the add, so this round's entries are named under it from
        // the start.
        fakes::configOf(c).friendlyNames = k.friendly ? 1 : 0;
        ops.setAdd(t.path("music"), t.path("music"), QString());
        ops.add();
        ASSERT_TRUE(waitForTitles());
        EXPECT_EQ(c.pl().names(), k.want);
        EXPECT_EQ(c.pl().tags(0).seconds, 3);
        EXPECT_FALSE(c.playback().state().playing) << "nothing played";

        // The track start names the entry as the add did.
        t.play(1);
        // play() counts entries from one and name() from zero, so both speak of the first file.
        EXPECT_EQ(c.pl().name(0), k.want[0]);
        EXPECT_EQ(t.label(Label::Title), k.want[0]);
        // Without the stop the next round would begin with a track playing and fail its check that
        // nothing played.
        c.playback().stop();
    }
}

TEST_F(EntryTitles, ADropAndTheOpenDialogNameTheirFileAsSoonAsItIsRead)
{
    const QString dropped = flac("in/dropped.flac", "Dropped Title", "Someone");
    const QString chosen = mp3("in/chosen.mp3", "Chosen Title", "Other");
    ASSERT_FALSE(dropped.isEmpty());
    ASSERT_FALSE(chosen.isEmpty());
    ops.dropFiles({dropped});
    t.dialogs.answers.push_back({true, chosen});
    ASSERT_TRUE(ops.selectFile());
    ops.add();
    // Looked at before the test waits for anything, while the entries still carry the names made
    // from their files.
    EXPECT_EQ(c.pl().names(), QStringList({"dropped", "chosen"})) << "the file names until the tags are read";
    ASSERT_TRUE(waitForTitles());
    EXPECT_EQ(c.pl().names(), QStringList({"Someone - Dropped Title", "Other - Chosen Title"}));
}

TEST_F(EntryTitles, ASavedPlaylistKeepsTitlesAndLengthsForTheEntriesThatHaveThem)
{
    const QString tagged = flac("m/tagged.flac", "Tagged", "Band");
    const QString plain = mp3("m/plain.mp3", "", "");
    ASSERT_FALSE(tagged.isEmpty());
    ASSERT_FALSE(plain.isEmpty());
    ops.dropFiles({tagged, plain});
    ASSERT_TRUE(waitForTitles());
    const QString list = t.path("m/saved.m3u");
    ASSERT_TRUE(ops.write(list));
    // The plain file gets no #EXTINF line because it has no title, and both paths are relative
    // because the list lies in their folder.
    EXPECT_EQ(readBack(list), "#EXTM3U\r\n#EXTINF:3,Band - Tagged\r\ntagged.flac\r\nplain.mp3\r\n");

    // Read back, the list's titles and lengths hold before any tag is read.
    ops.clear();
    ops.dropFiles({list});
    EXPECT_EQ(c.pl().names(), QStringList({"Band - Tagged", "plain"}));
    EXPECT_EQ(c.pl().tags(0).seconds, 3);
    ASSERT_TRUE(waitForTitles());
    EXPECT_EQ(c.pl().names(), QStringList({"Band - Tagged", "plain"}));
}

TEST_F(EntryTitles, ClearStopsTheReadsAndAHostileFileKeepsItsName)
{
    // A pipe under a song's name would block a plain open; garbage is no tag.
    const QString pipe = t.path("bad/pipe.mp3");
    QDir().mkpath(t.path("bad"));
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // here does, so a careless read would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The mark replaces three bytes in place. The file then starts like an ID3v2 tag, but its
    // version and size bytes are 0xFF, which a valid header cannot hold.
    QByteArray junk(300000, '\xFF');
    junk.replace(0, 3, "ID3");
    t.write("bad/junk.mp3", junk);
    t.write("bad/junk.flac", "fLaC" + junk);
    ops.setAdd(t.path("bad"), t.path("bad"), QString());
    ops.add();
    ops.dropFiles({pipe}); // a folder add passes a pipe by, a drop does not
    ASSERT_TRUE(waitForTitles());
    // The two junk files come first because the drop waits behind the folder add that is still
    // running.
    EXPECT_EQ(c.pl().names(), QStringList({"junk", "junk", "pipe"}));
    EXPECT_FALSE(readEntryTags(pipe).read);

    // Clear while the reads run: nothing of them reaches the next add.
    QDir().mkpath(t.path("many"));
    for (int i = 0; i < 200; ++i)
        QFile::copy(t.path("bad/junk.mp3"), t.path(QStringLiteral("many/%1.mp3").arg(i, 3, 10, QChar(u'0'))));
    ASSERT_FALSE(mp3("many/zz.mp3", "Late", "Band").isEmpty());
    ops.setAdd(t.path("many"), t.path("many"), QString());
    ops.add();
    // Waits for the files but not for their tags, so the clear below comes while there are reads
    // left to cancel.
    ASSERT_TRUE(t.waitForAdd());
    ops.clear();
    EXPECT_FALSE(ops.readingTitles());
    // Uses the path of a file from the cleared list whose tag would give "Band - Late", so a late
    // result matched by path or by position would show up as a changed name.
    c.pl().append("kept", t.path("many/zz.mp3"));
    QTest::qWait(200);
    EXPECT_EQ(c.pl().names(), QStringList({"kept"})) << "a read of the cleared list named a new entry";
}

TEST_F(EntryTitles, ATrackInfoSaveRenewsWhatTheListSortsByAndSaves)
{
    const QString plain = mp3("s/plain.mp3", "", "");
    const QString other = flac("s/other.flac", "Other", "Middle Band");
    ASSERT_FALSE(plain.isEmpty());
    ASSERT_FALSE(other.isEmpty());
    ops.dropFiles({plain, other});
    ASSERT_TRUE(waitForTitles());
    TagBoxes b = c.mediainfo().infoBoxes();
    b.fileName = plain;
    b.title = QStringLiteral("New Title");
    b.artist = QStringLiteral("A Band");
    // Added, because the file had no tag before. The save also starts a new read of the entry,
    // which the next line waits for.
    ASSERT_EQ(saveIdTag(c, b).result, TagWrite::Added);
    ASSERT_TRUE(waitForTitles());
    EXPECT_EQ(c.pl().names(), QStringList({"A Band - New Title", "Middle Band - Other"}));
    // "A Band" comes before "Middle Band", so sorting by the new artist leaves the order as it
    // was.
    ops.sort(SortKey::Artist);
    ASSERT_TRUE(waitForTitles());
    EXPECT_EQ(c.pl().names(), QStringList({"A Band - New Title", "Middle Band - Other"}));
    ASSERT_TRUE(ops.write(t.path("s/l.m3u")));
    EXPECT_TRUE(readBack(t.path("s/l.m3u")).contains("#EXTINF:3,A Band - New Title\r\nplain.mp3"));
}
