/*
 * Checks the track info window against real files with ID3v1 tags, written by the fixture, and
 * against the player that reads them. A test puts a tagged file in place as the current song, has
 * the media info read its tag, and then lets the window copy that into its boxes. Saving goes the
 * other way, from the boxes to the file, whose bytes are then compared. The fixture's window is
 * driven directly, while one test opens and closes a window through the player's command.
 */
#include "mediainfo/Mp3Fixtures.h"
#include "app/Windows.h"
#include "fakes/TestPlayer.h"
#include "mediainfo/MediaInfo.h"
#include "windows/TrackInfoWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tonvik;
using namespace tonvik::fixtures;

namespace {

// The window takes its parts from c, and c refers to the player inside t, so the three members
// must stay in this order.
class TrackInfo : public ::testing::Test {
public:
    fakes::TestPlayer t;
    Player& c = t.p();
    TrackInfoWindow w{c.mediainfo(), c.twips().measuredX, infoLinks(c)};

    // Plays a file as far as the tag reader is concerned.
    QString start(const QString& name, const QByteArray& tag)
    {
        // The path is put straight into the playback state, so nothing has to be played. The file
        // is 1000 bytes long with its tag included, which the offsets and sizes checked further
        // down rely on.
        fakes::stateOf(c.playback()).songPath = t.write(name, mp3Bytes(1000, tag));
        c.mediainfo().getMP3Info(c.playback().state().songPath);
        return c.playback().state().songPath;
    }
};

} // namespace

TEST_F(TrackInfo, ControlsHaveTheirCaptionsAndLimits)
{
    EXPECT_EQ(w.windowTitle(), "Track Info");
    EXPECT_TRUE(w.fileNameEdit()->isReadOnly());
    // Title, artist, album and year have the widths of their ID3v1 fields, so what is typed fits
    // the tag.
    EXPECT_EQ(w.titleEdit()->maxLength(), 30);
    EXPECT_EQ(w.artistEdit()->maxLength(), 30);
    EXPECT_EQ(w.albumEdit()->maxLength(), 30);
    EXPECT_EQ(w.yearEdit()->maxLength(), 4);
    EXPECT_EQ(w.trackEdit()->maxLength(), 2);
    EXPECT_EQ(w.commentEdit()->maxLength(), 29);
    EXPECT_EQ(w.genreBox()->count(), 81);
    EXPECT_FALSE(w.genreBox()->isEditable());
    // ID3v1 genre 0 is Blues and 79 is Hard Rock, so a genre stands one place below its number:
    // index = genre + 1.
    EXPECT_EQ(w.genreBox()->itemText(1), "Blues");
    EXPECT_EQ(w.genreBox()->itemText(80), "Hard Rock");
    EXPECT_EQ(w.coverLabel()->size(), QSize(140, 140));
    EXPECT_EQ(w.coverLabel()->toolTip(), "Album Cover");
    EXPECT_EQ(w.editCheck()->text(), "Edit");
    EXPECT_FALSE(w.saveButton()->isEnabled());
    EXPECT_EQ(w.refreshTimer().interval(), 2000);
    QStringList texts;
    for (QLabel* l : w.findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(
        texts.contains("Click \"Edit\" to avoid tag updates. Click \"Current\" to load tag from current song."));
    for (const char* caption : {"File", "Title", "Artist", "Album", "Year", "Track", "Comment", "Genre"})
        EXPECT_TRUE(texts.contains(caption)) << caption;

    w.show();
    QTest::mouseClick(w.editCheck(), Qt::LeftButton);
    EXPECT_TRUE(w.saveButton()->isEnabled());
    QTest::mouseClick(w.editCheck(), Qt::LeftButton);
    EXPECT_FALSE(w.saveButton()->isEnabled());
}

TEST_F(TrackInfo, GetInfoFillsBoxesFromTheTagAndSongPath)
{
    QString f = start("a.mp3", tag("Abcd", "Band", "Songs", 7, 0));
    w.getInfo();
    EXPECT_EQ(w.fileNameEdit()->text(), f);
    EXPECT_EQ(w.titleEdit()->text(), "Abcd");
    EXPECT_EQ(w.artistEdit()->text(), "Band");
    // The year and the comment were not passed to tag(), which fills in 1999 and "note" itself.
    EXPECT_EQ(w.yearEdit()->text(), "1999");
    EXPECT_EQ(w.commentEdit()->text(), "note");
    // A single digit is padded to two: 7 becomes "07".
    EXPECT_EQ(w.trackEdit()->text(), "07");
    EXPECT_EQ(w.genreBox()->currentText(), "Blues");

    // Genre 254 lies beyond the 80 genres in the list and must fall back to "Unknown" instead of
    // picking an index out of range.
    start("b.mp3", tag("X", "", "", 0, char(254)));
    w.getInfo();
    EXPECT_EQ(w.genreBox()->currentText(), "Unknown");
}

TEST_F(TrackInfo, LongTextsShowTheirBeginning)
{
    // The three texts are 30 characters long and fill their fields completely.
    start("long.mp3",
          tag("Song Number 1 with a rather lo", "An Artist Whose Name Is Longer", "An Album Of Thirty Characters!"));
    // Shown first, so that the boxes have their laid-out widths when they are compared with the
    // text.
    w.show();
    w.getInfo();
    for (QLineEdit* e : {w.titleEdit(), w.artistEdit(), w.albumEdit()}) {
        ASSERT_GT(e->fontMetrics().horizontalAdvance(e->text()), e->width()) << "the text must overflow its box";
        // QLineEdit leaves the cursor at the end after setText, which would scroll a long text to
        // its tail. The window has to move it back to the start.
        EXPECT_EQ(e->cursorPosition(), 0) << e->text().toStdString();
    }
    EXPECT_EQ(w.fileNameEdit()->cursorPosition(), w.fileNameEdit()->text().size()) << "the file's own name shows";
}

TEST_F(TrackInfo, EditFreezesTheRefreshAndClearingItReloads)
{
    start("a.mp3", tag("First"));
    w.getInfo();
    // The player has gone on to another song, but the boxes still show the first one.
    start("b.mp3", tag("Second"));
    w.editCheck()->setChecked(true);
    w.refreshTick();
    EXPECT_EQ(w.titleEdit()->text(), "First");
    w.editCheck()->setChecked(false);
    w.refreshTick();
    EXPECT_EQ(w.titleEdit()->text(), "Second");
    w.titleEdit()->setText("typed");
    w.refreshTick(); // same file: the boxes stay
    EXPECT_EQ(w.titleEdit()->text(), "typed");
    // "Current" reloads even though the song is the same, and so discards the typed title.
    QTest::mouseClick(w.currentButton(), Qt::LeftButton);
    EXPECT_EQ(w.titleEdit()->text(), "Second");
}

TEST_F(TrackInfo, CoverFollowsTheAlbumBox)
{
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The cover is looked for under "<artist> - <album>.jpg", here in the folder of the test's
    // song.
    img.save(t.path("Band - Songs.jpg"), "JPEG");
    start("a.mp3", tag("T", "Band", "Songs"));
    w.getInfo();
    EXPECT_EQ(w.coverFile(), t.path("Band - Songs.jpg"));
    EXPECT_FALSE(w.coverLabel()->pixmap().isNull());

    w.albumEdit()->clear();
    w.setCover(); // an empty album keeps the picture
    EXPECT_FALSE(w.coverLabel()->pixmap().isNull());

    w.albumEdit()->setText("Nothing");
    w.setCover();
    // An album without a picture clears both the image and the file name, so the cover of the song
    // before does not linger.
    EXPECT_TRUE(w.coverLabel()->pixmap().isNull());
    EXPECT_EQ(w.coverFile(), "");
}

TEST_F(TrackInfo, SaveWritesTheBoxesAndReadsBackTheSame)
{
    // The file starts without a tag, so saving has to append one.
    QString f = start("a.mp3", {});
    w.getInfo();
    w.editCheck()->setChecked(true);
    w.titleEdit()->setText("Hello");
    w.trackEdit()->setText("7");
    w.genreBox()->setCurrentIndex(1);
    QTest::mouseClick(w.saveButton(), Qt::LeftButton);
    // The button starts a save that may still be running when the click returns; the message and
    // the file are checked after it has ended.
    fakes::waitForSave(c);
    EXPECT_EQ(t.dialogs.messages, QStringList({"Tag Added!"}));
    EXPECT_FALSE(w.refreshTimer().isActive()); // the player's file was released and was not playing

    // Reads the tag anew from disk, so the boxes filled next show what was written and not what
    // was typed.
    c.mediainfo().getMP3Info(c.playback().state().songPath);
    w.getInfo();
    EXPECT_EQ(w.titleEdit()->text(), "Hello");
    EXPECT_EQ(w.trackEdit()->text(), "07");
    EXPECT_EQ(w.genreBox()->currentText(), "Blues");
    QFile file(f);
    // The 1000 bytes of the file plus a tag of 128.
    EXPECT_EQ(file.size(), 1128);
}

TEST_F(TrackInfo, ThreeDigitTrackIsShownWholeAndSavedUnchanged)
{
    QString f = start("a.mp3", tag("Old", "Band", "Songs", char(123), 0));
    w.getInfo();
    // The box takes two characters when typed into, but a track of 123 must not be cut to "12", or
    // saving would write the wrong number.
    EXPECT_EQ(w.trackEdit()->text(), "123");
    w.titleEdit()->setText("New"); // only the title is edited
    saveIdTag(c, w.boxes());
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // In ID3v1 the track is the last byte but one, just before the genre.
    EXPECT_EQ(uint8_t(file.readAll().at(1000 - 2)), 123);
}

TEST(TrackInfoWindow, CommandOpensOneWindowAndOkDestroysIt)
{
    fakes::TestPlayer t;
    Windows windows(windowsParts(t.p()));
    // No such file is needed: the window shows the path, and setSong gives the media info the same
    // song.
    fakes::stateOf(t.p().playback()).songPath = QStringLiteral("/x/y.mp3");
    t.p().mediainfo().setSong(QStringLiteral("/x/y.mp3"));
    t.p().win().showTrackInfo();
    TrackInfoWindow* first = windows.info();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->fileNameEdit()->text(), "/x/y.mp3");
    t.p().win().showTrackInfo();
    // A second command reuses the open window.
    EXPECT_EQ(windows.info(), first);

    QTest::mouseClick(first->okButton(), Qt::LeftButton);
    // The window is deleted by a posted event. No event loop runs here, so the event must be
    // delivered by hand before the pointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows.info(), nullptr);
}

TEST_F(TrackInfo, SavingAnApeTaggedFileKeepsItsId3v1Fields)
{
    // APEv2 then ID3v1: the "TAG" of "APETAGEX" is not the tag.
    const QByteArray id3v1 = tag("Real", "Band", "Songs", 4, 2);
    // 8 + 4 + 20 bytes make a footer of 32. Its letters "TAG" start at the fourth byte, where a
    // plain search for the marker would hit first.
    const QByteArray apeFooter = "APETAGEX" + QByteArray::fromHex("D0070000") + QByteArray(20, '\0');
    QString f = start("ape.mp3", apeFooter + id3v1);
    w.getInfo();
    EXPECT_EQ(w.titleEdit()->text(), "Real");
    EXPECT_EQ(w.artistEdit()->text(), "Band");
    saveIdTag(c, w.boxes());
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    EXPECT_EQ(after.size(), 1000);
    // Saving unedited boxes must give back the same 128 bytes in the same place, and the footer in
    // the 32 bytes before them must be untouched.
    EXPECT_EQ(after.right(128), id3v1);
    EXPECT_EQ(after.right(160).left(32), apeFooter);
}
