// Real encoder-made files played through the player: the entry's name, labels
// 10-12, the embedded cover and the Track Info boxes come from their tags.
#include "app/Windows.h"
#include "Mp3Fixtures.h"
#include "TaggedMedia.h"
#include "cover/CoverArt.h"
#include "fakes/TestPlayer.h"
#include "mediainfo/MediaInfo.h"
#include "windows/TrackInfoWindow.h"
#include "playback/Playback.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace tonvik;
using namespace tonvik::testmedia;

namespace {

// Gives each test a fresh player. play() adds a file as the last entry, makes it the current one
// and starts it; name() then tells whether the player replaced the placeholder name.
struct PlayedTags : ::testing::Test {
    fakes::TestPlayer t;
    // Refers into t, so t must stay declared before it: members are initialised in that order.
    Player& c = t.p();

    PlayedTags()
    {
        fakes::configOf(c).useTagCover = 1;
        c.face().cover.visible = true;
    }
    void play(const QString& path)
    {
        // No file here carries this text in its tags, so a name that was left alone can be told
        // from one taken from a tag.
        c.pl().append(QStringLiteral("from the file name"), path);
        // current counts from 1, so the entry just added has the count as its number.
        fakes::stateOf(c.playback()).current = int16_t(c.pl().count());
        c.playback().play();
    }
    // The list counts from 0 and current from 1: entry 2 is read at index 1.
    QString name() const { return c.pl().name(c.playback().state().current - 1); }
};

} // namespace

TEST_F(PlayedTags, EveryFormatNamesTheEntryShowsItsFactsAndItsCover)
{
    // One player goes through the whole table, so each format meets the name, labels and cover the
    // one before it left behind.
    for (const TaggedFormat& f : kTaggedFormats) {
        if (!have(f.tool) || !have("sox"))
            GTEST_SKIP() << f.tool << " or sox is not installed";
        const QString path = makeTagged(t.dir.path(), f, QStringLiteral("track"));
        ASSERT_FALSE(path.isEmpty()) << f.ext;
        play(path);
        const bool mp3 = QLatin1String(f.ext) == u"mp3";
        EXPECT_EQ(name(), "Known Artist - Known Title") << f.ext;
        EXPECT_EQ(c.playback().state().songName, "Known Artist - Known Title") << f.ext;
        // MP3 through its own frame header behind the ID3v2 tag; the rest from TagLib.
        if (mp3 || QLatin1String(f.ext) == u"m4a") {
            // lame and ffmpeg were both asked for 128 kbit/s; anything from 112 to 144 passes, as
            // the real average may be a little off.
            EXPECT_NEAR(t.label(Label::BitRate).toInt(), 128, 16) << f.ext;
        } else {
            // Vorbis, FLAC and Opus are encoded without a set rate, so no exact number can be
            // expected.
            EXPECT_GT(t.label(Label::BitRate).toInt(), 0) << f.ext;
        }
        // Whole kHz: the 44100 Hz tone shows as 44, while Opus works at 48000 Hz whatever its
        // source was.
        EXPECT_EQ(t.label(Label::Frequency), QLatin1String(f.ext) == u"opus" ? "48" : "44") << f.ext;
        EXPECT_EQ(t.label(Label::Mode), mp3 ? "jstereo" : f.channels == 1 ? "mono" : "stereo") << f.ext;

        if (f.cover) {
            // The cover's source must be the music file itself, not the cover.jpg that makeTagged
            // left in the same directory.
            EXPECT_EQ(c.cover().lastCover(), path) << f.ext;
            EXPECT_EQ(c.face().cover.picture.size(), QSize(8, 8)) << f.ext;
            // The same file again: the picture shown is not decoded a second time.
            const qint64 key = c.face().cover.picture.cacheKey();
            c.playback().play();
            // Qt gives a picture a new cacheKey when its contents are replaced, so an equal key
            // means the same pixels are still in place.
            EXPECT_EQ(c.face().cover.picture.cacheKey(), key) << f.ext;
            // A remembered LastCover that names the music file shows its picture again at start-up.
            c.cover().clearPictures();
            c.cover().loadCover(path);
            EXPECT_EQ(c.face().cover.picture.size(), QSize(8, 8)) << f.ext;
        } else {
            // The MP3 played just before had a cover, so this also shows that the old picture is
            // taken down.
            EXPECT_TRUE(c.face().cover.picture.isNull()) << f.ext; // no picture anywhere: no cover
        }

        const TagBoxes b = c.mediainfo().infoBoxes();
        EXPECT_EQ(b.title, "Known Title") << f.ext;
        EXPECT_EQ(b.artist, "Known Artist") << f.ext;
        EXPECT_EQ(b.year, "2001") << f.ext;
        // The tag holds 3; the box pads it to two digits.
        EXPECT_EQ(b.track, "03") << f.ext;
        EXPECT_EQ(b.comment, "Known note") << f.ext;
        // genrePos is an index into genreNames(). value() returns a default for an index out of
        // range, so a wrong one fails the comparison.
        EXPECT_EQ(genreNames().value(b.genrePos), "Rock") << f.ext;
    }
}

TEST_F(PlayedTags, TheRichTagComesBeforeId3v1AndAPictureFileBeforeTheEmbeddedCover)
{
    // Picked by position: the MP3 has to stay the first row of the table.
    const TaggedFormat& mp3 = kTaggedFormats[0];
    if (!have(mp3.tool) || !have("sox"))
        GTEST_SKIP() << "lame or sox is not installed";
    const QString path = makeTagged(t.dir.path(), mp3);
    ASSERT_FALSE(path.isEmpty());
    {
        // ID3v1 sits at the very end of a file, so appending is enough. The inner block closes the
        // file, which puts the tag on disk before the player reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        // The title alone differs from the ID3v2 tag, so the name shows which of the two was used.
        f.write(fixtures::tag("Cut Title", "Known Artist", "Known Album"));
    }
    QImage file(4, 4, QImage::Format_RGB32);
    file.fill(Qt::green);
    // Named after the artist and album tags, and saved before play() so that the search for a
    // cover can find it.
    file.save(t.path("Known Artist - Known Album.jpg"));
    play(path);
    EXPECT_EQ(name(), "Known Artist - Known Title") << "the ID3v1 copy is only the fallback";
    EXPECT_EQ(c.cover().lastCover(), t.path("Known Artist - Known Album.jpg"));
    EXPECT_EQ(c.mediainfo().infoBoxes().title, "Known Title");
}

TEST_F(PlayedTags, FilesWithoutTagsKeepTheirNameAndTheCover)
{
    if (!have("sox"))
        GTEST_SKIP() << "sox is not installed";
    const QString wav = t.path("plain.wav");
    ASSERT_TRUE(
        testmedia::run("sox", {"-n", "-r", "22050", "-c", "1", "-b", "16", wav, "synth", "0.2", "sine", "440"}));
    const QString midi = t.write("tune.mid", "MThd\0\0\0\x06\0\0\0\x01\0\x60");
    QImage shown(4, 4, QImage::Format_RGB32);
    shown.fill(Qt::blue);
    shown.save(t.path("shown.jpg"));
    // Loaded first, so that both tracks below start with a cover they could take away.
    c.cover().loadCover(t.path("shown.jpg"));

    play(wav); // TagLib reads it: its facts, but no tag to find a cover by
    EXPECT_EQ(name(), "from the file name");
    // 22050 Hz in whole kHz.
    EXPECT_EQ(t.label(Label::Frequency), "22");
    EXPECT_EQ(t.label(Label::Mode), "mono");
    EXPECT_EQ(c.cover().lastCover(), t.path("shown.jpg"));

    // A known text first, so that the empty label after the next play shows it was cleared rather
    // than never filled.
    c.face().setLabel(Label::BitRate, "128");
    play(midi); // TagLib cannot read it: no facts
    EXPECT_EQ(name(), "from the file name");
    EXPECT_EQ(t.label(Label::BitRate), "");
    EXPECT_EQ(t.label(Label::Frequency), "");
    EXPECT_EQ(c.mediainfo().infoBoxes().title, "");
    EXPECT_EQ(c.cover().lastCover(), t.path("shown.jpg"));
}

TEST_F(PlayedTags, SavingFromTrackInfoReachesTheFileAndKeepsPlaying)
{
    // Also picked by position: the FLAC is the third row.
    const TaggedFormat& flac = kTaggedFormats[2];
    if (!have(flac.tool) || !have("sox"))
        GTEST_SKIP() << "flac or sox is not installed";
    const QString path = makeTagged(t.dir.path(), flac);
    ASSERT_FALSE(path.isEmpty());
    play(path);
    ASSERT_TRUE(c.playback().state().playing);
    TrackInfoWindow w(c.mediainfo(), c.twips().measuredX, infoLinks(c));
    w.getInfo();
    EXPECT_EQ(w.titleEdit()->text(), "Known Title");
    EXPECT_FALSE(w.coverLabel()->pixmap().isNull()) << "the embedded cover, with no picture file beside it";
    w.titleEdit()->setText("Edited");
    w.saveIdTag();
    // The message, the file and the info boxes are looked at after this wait, since all three are
    // expected to show the finished save.
    fakes::waitForSave(c);
    EXPECT_EQ(t.dialogs.messages, QStringList({"Tag Updated!"}));
    // Read from the file again, not from the window, so it proves that the edit reached the disk.
    EXPECT_EQ(readTrackTags(path, false).fields.title, "Edited");
    EXPECT_EQ(c.mediainfo().infoBoxes().title, "Edited");
    EXPECT_TRUE(c.playback().state().playing);
    EXPECT_TRUE(t.engines.log.calls.contains("open:" + path));
}
