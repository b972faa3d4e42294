/*
 * Checks which picture is chosen for a song and where it is shown. tagCoverFile() is asked for a
 * file directly, while loadTagCover() and loadCover() work through the player; their results are
 * read from lastCover(), the picture in the Face and the state of the Now Playing window. Each
 * test has its own player and folder, so no cover carries over from one to the next.
 */
#include "cover/CoverArt.h"
#include "mediainfo/TagFile.h"
#include "mediainfo/TaggedMedia.h"
#include "fakes/TestPlayer.h"
#include "playlist/PlaylistOps.h"

#include <QImage>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tonvik;

namespace {

class Covers : public ::testing::Test {
public:
    fakes::TestPlayer t;
    // Both references point into t, so t has to be declared before them.
    Player& c = t.p();
    CoverArt& cover = c.cover();

    // A small picture of one colour, so a test can tell which file was shown.
    QString picture(const QString& name, QColor colour = Qt::red)
    {
        QString p = t.path(name);
        // The format follows from the suffix in any case, so "Cover.Gif" gives GIF. A GIF ignores
        // the colour asked for.
        QByteArray fmt = name.section(u'.', -1).toUpper().toLatin1();
        if (fmt == "GIF") // Qt reads GIF but does not write it: a 2x2 red one
            return t.write(name, QByteArray::fromHex("47494638396102000200f00000ff000000000021f904000000"
                                                     "00002c00000000020002000002028451003b"));
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(colour);
        if (fmt == "JPG")
            fmt = "JPEG";
        EXPECT_TRUE(img.save(p, fmt.constData())) << name.toStdString();
        return p;
    }
    // Counts only the signals for the cover, as Face::changed reports other parts as well.
    int coverNotifies(const QSignalSpy& spy)
    {
        int n = 0;
        for (const QList<QVariant>& args : spy)
            n += args[0].value<Face::Part>() == Face::Part::Cover;
        return n;
    }
};

} // namespace

TEST_F(Covers, TagLookupPrefersArtistSpacedHyphenThenAlbum)
{
    // All three candidates exist at first. Deleting the best one each time shows which comes next.
    QString spaced = picture("Band - Songs.jpg");
    QString hyphen = picture("Band-Songs.bmp");
    QString album = picture("songs.GIF");
    QString dir = t.dir.path();
    EXPECT_EQ(tagCoverFile(dir, "Band", "Songs"), spaced);
    QFile::remove(spaced);
    EXPECT_EQ(tagCoverFile(dir, "Band", "Songs"), hyphen);
    QFile::remove(hyphen);
    EXPECT_EQ(tagCoverFile(dir, "Band", "Songs"), album); // found without regard to case
    EXPECT_EQ(tagCoverFile(dir, "", "Songs"), album);
    // An artist alone is not enough to look for a picture.
    EXPECT_EQ(tagCoverFile(dir, "Band", ""), "");

    picture("Songs.bmp");
    picture("Songs.jpg");
    EXPECT_EQ(tagCoverFile(dir, "", "Songs"), t.path("Songs.jpg")); // .JPG before .GIF before .BMP
}

TEST_F(Covers, LoadTagCoverFallsBackToPlaylistPictureThenNoCover)
{
    QString none = picture("NoCover.BMP", Qt::blue);
    QString pl = picture("list.jpg", Qt::green);
    QString album = picture("Songs.gif");

    // The album is padded to 30 characters, like a fixed-width tag field. The padding must be cut
    // off, or no file name would match.
    cover.loadTagCover(t.dir.path(), QStringLiteral("Band"), QStringLiteral("Songs") + QString(25, u' '));
    EXPECT_EQ(c.cover().lastCover(), album);

    c.cover().setPlCover(pl);
    // An artist of nothing but spaces counts as none. "Other" has no picture, so the playlist's is
    // taken.
    cover.loadTagCover(t.dir.path(), QString(30, u' '), QStringLiteral("Other"));
    EXPECT_EQ(c.cover().lastCover(), pl);

    c.cover().setPlCover(QString());
    // Padding with zero characters is cut off as well. With no playlist picture set, NoCover.BMP
    // is the last resort.
    cover.loadTagCover(t.dir.path(), QString(), QStringLiteral("Other") + QString(25, QChar(0)));
    EXPECT_EQ(c.cover().lastCover(), none);
    EXPECT_EQ(c.face().cover.picture.pixelColor(0, 0), QColor(Qt::blue));

    // When that is gone too, the old picture is cleared rather than left standing for the wrong
    // album.
    QFile::remove(none);
    cover.loadTagCover(t.dir.path(), QString(), QStringLiteral("Gone"));
    EXPECT_EQ(c.cover().lastCover(), "");
    EXPECT_TRUE(c.face().cover.picture.isNull());
}

TEST_F(Covers, SameCoverTwiceIsDecodedOnce)
{
    picture("Songs.jpg");
    QSignalSpy spy(&c.face(), &Face::changed);
    cover.loadTagCover(t.dir.path(), "Band", "Songs");
    // The key belongs to the image data, and a new decode would give another one. The same key
    // afterwards means the first image was kept.
    qint64 key = c.face().cover.picture.cacheKey();
    cover.loadTagCover(t.dir.path(), "Band", "Songs");
    EXPECT_EQ(coverNotifies(spy), 1);
    EXPECT_EQ(c.face().cover.picture.cacheKey(), key);
}

TEST_F(Covers, ClearingThePlaylistLetsTheSameCoverShowAgain)
{
    picture("Songs.jpg");
    cover.loadTagCover(t.dir.path(), "Band", "Songs");
    // Clearing takes the picture away, so the remembered path has to go with it. Otherwise the
    // next load would be taken for a repeat of the same cover and skipped, leaving the cover
    // empty.
    c.playlist().clear();
    EXPECT_TRUE(c.face().cover.picture.isNull());
    cover.loadTagCover(t.dir.path(), "Band", "Songs"); // the same album, added again and played
    EXPECT_FALSE(c.face().cover.picture.isNull());
    EXPECT_EQ(c.cover().lastCover(), t.path("Songs.jpg"));
}

TEST_F(Covers, NothingChangesWhilePrefsOpenOrForNonPicturesOrBadPictures)
{
    QString first = picture("a.bmp");
    cover.loadCover(first);
    ASSERT_EQ(c.cover().lastCover(), first);

    // While this is set a load is ignored, even for a good picture.
    c.win().prefsVisible = true;
    cover.loadCover(picture("b.bmp"));
    EXPECT_EQ(c.cover().lastCover(), first);
    c.win().prefsVisible = false;

    // Two ways to be refused: broken.jpg has a picture's suffix but cannot be decoded, and
    // list.m3u is no picture by its name. Both leave the earlier cover in place.
    QString broken = t.write("broken.jpg", "not a picture");
    QString list = t.write("list.m3u", "#EXTM3U\n");
    for (const QString& p : {list, broken}) {
        cover.loadCover(p);
        EXPECT_EQ(c.cover().lastCover(), first) << p.toStdString();
        EXPECT_FALSE(c.face().cover.picture.isNull());
    }
}

TEST_F(Covers, PathWithoutExtensionFindsPictureEvenInDottedFolder)
{
    // The only dot in the path asked for is in the folder's name, so it must not be taken for the
    // start of a suffix.
    QString p = picture("my.music/Cover.Gif");
    cover.loadCover(t.path("my.music/cover"));
    EXPECT_EQ(c.cover().lastCover(), p);
}

TEST_F(Covers, WithoutCoverAreaTheNowPlayingWindowShowsAndHides)
{
    c.face().cover.visible = false;
    cover.loadCover(picture("a.jpg"));
    EXPECT_TRUE(cover.nowPlayingLoaded);
    EXPECT_TRUE(cover.nowPlayingVisible);
    EXPECT_FALSE(cover.nowPlaying.isNull());
    EXPECT_EQ(cover.nowPlaying.cacheKey(), c.face().cover.picture.cacheKey()); // one decode for both

    // A missing picture clears the cover and hides the window, unlike a broken one, which keeps
    // what was there.
    cover.loadCover(t.path("missing.jpg"));
    EXPECT_FALSE(cover.nowPlayingVisible);
    EXPECT_TRUE(cover.nowPlaying.isNull());
    EXPECT_EQ(c.cover().lastCover(), "");
}

TEST_F(Covers, WithCoverAreaToggleShowsLastCoverAndIsNotFollowed)
{
    cover.setCoverBox(true); // the skin has a cover box
    cover.loadCover(picture("a.bmp", Qt::red));
    EXPECT_FALSE(cover.nowPlayingLoaded);

    // The window takes the cover current at the moment it opens. Later loads change the Face only,
    // so it stays red while the Face turns green.
    cover.toggleAlbum();
    ASSERT_TRUE(cover.nowPlayingVisible);
    EXPECT_EQ(cover.nowPlaying.pixelColor(0, 0), QColor(Qt::red));

    cover.loadCover(picture("b.bmp", Qt::green));
    EXPECT_EQ(cover.nowPlaying.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(c.face().cover.picture.pixelColor(0, 0), QColor(Qt::green));

    // An empty path is the exception: it hides the window and drops its picture.
    cover.loadCover(QString());
    EXPECT_FALSE(cover.nowPlayingVisible);
    EXPECT_TRUE(cover.nowPlaying.isNull());

    cover.toggleAlbum();
    EXPECT_TRUE(cover.nowPlayingVisible);
    cover.toggleAlbum();
    EXPECT_FALSE(cover.nowPlayingVisible);
}

TEST_F(Covers, SelectCoverAsksOnceAndCancelChangesNothing)
{
    QString chosen = picture("chosen.jpg");
    // No answer is scripted yet, which the fake dialog treats as cancel.
    cover.selectCover();
    ASSERT_EQ(t.dialogs.asked.size(), 1u);
    EXPECT_EQ(t.dialogs.asked[0].title, "Select Cover");
    EXPECT_EQ(t.dialogs.asked[0].filter, "Bitmap|*.gif;*.bmp;*.jpg");
    EXPECT_EQ(t.dialogs.asked[0].filterIndex, 1);
    EXPECT_EQ(c.cover().lastCover(), "");

    t.dialogs.answers.push_back({true, chosen});
    cover.selectCover();
    EXPECT_EQ(c.cover().lastCover(), chosen);
}

TEST(CoverSquare, LargestCentredSquare)
{
    // The offset is half of what is left over: (300 - 200) / 2 = 50.
    EXPECT_EQ(coverSquare(QSize(300, 200)), QRect(50, 0, 200, 200));
    EXPECT_EQ(coverSquare(QSize(110, 93)), QRect(8, 0, 93, 93)); // 8.5 rounds to even
    // Half of 61 is 30.5, which becomes 30; rounding halves up would give 31.
    EXPECT_EQ(coverSquare(QSize(100, 161)), QRect(0, 30, 100, 100));
    EXPECT_EQ(coverSquare(QSize(0, 0)), QRect(0, 0, 0, 0));
}

TEST_F(Covers, NowPlayingShowsTheCoverEmbeddedInTheSong)
{
    using namespace testmedia;
    const QString song = makeTagged(t.dir.path(), kTaggedFormats[2]); // FLAC with a red picture
    if (song.isEmpty())
        GTEST_SKIP() << "flac or sox is not installed (scripts/install-deps.sh installs them)";
    cover.setCoverBox(true);
    // The picture read from the tags is passed along with the song, and lastCover() then names the
    // song instead of a picture file.
    cover.loadTagCover(t.dir.path(), "Known Artist", "Known Album", song, readTrackTags(song, true).cover);
    ASSERT_EQ(cover.lastCover(), song);

    // The remembered path is a FLAC file, yet the window still has to show the picture inside it.
    cover.toggleAlbum();
    ASSERT_TRUE(cover.nowPlayingVisible);
    ASSERT_FALSE(cover.nowPlaying.isNull());
    const QColor px = cover.nowPlaying.pixelColor(4, 4);
    // Bounds instead of an exact colour: the pixel only has to be clearly red.
    EXPECT_GT(px.red(), 200);
    EXPECT_LT(px.green(), 60);
}
