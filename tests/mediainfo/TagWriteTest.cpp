/*
 * Checks the 128-byte ID3v1 record at the end of an MP3 file. The TagRecord tests turn boxes into
 * bytes with buildTagRecord and back with tagFromRecord and tagBoxesFromIdTag. The TagFile tests
 * call saveIdTag on files in the test player's folder, then look at the bytes on disk and the
 * messages collected by the fake dialogs. Where the saved file is also the player's, they check
 * the player's tag record, or that playback picks up again.
 */
#include "Mp3Fixtures.h"
#include "mediainfo/MediaInfo.h"
#include "mediainfo/Mp3Info.h"
#include "fakes/TestPlayer.h"
#include "playback/Playback.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tonvik;
using namespace tonvik::fixtures;

namespace {

// Fills the fields a test does not care about with fixed text. Genre position 0, the default, is
// "Unknown".
TagBoxes boxes(const QString& file, const QString& title = QStringLiteral("Title"), const QString& track = QString(),
               int genrePos = 0)
{
    TagBoxes b;
    b.fileName = file;
    b.title = title;
    b.artist = QStringLiteral("Band");
    b.album = QStringLiteral("Songs");
    b.year = QStringLiteral("2001");
    b.track = track;
    b.comment = QStringLiteral("fine");
    b.genrePos = genrePos;
    return b;
}

} // namespace

TEST(TagRecord, BoxesBecomeBlankFilledLatin1Fields)
{
    QByteArray r = buildTagRecord(boxes("f", "Hello", "7", 2));
    ASSERT_EQ(r.size(), 128);
    EXPECT_EQ(r.left(3), "TAG");
    // Title, artist and album take 30 bytes each from offset 3, which puts the year at 93 and the
    // comment at 97.
    EXPECT_EQ(r.mid(3, 30), "Hello" + QByteArray(25, ' '));
    EXPECT_EQ(r.mid(93, 4), "2001");
    // The comment has 28 bytes here, as the zero byte and the track number take the last two of
    // its 30.
    EXPECT_EQ(r.mid(97, 28), "fine" + QByteArray(24, ' '));
    EXPECT_EQ(r[125], '\0'); // a track number gets the zero byte before it
    EXPECT_EQ(r[126], char(7));
    EXPECT_EQ(r[127], char(1)); // "Classic Rock"

    TagBoxes odd = boxes("f", QString(40, u'x') + "y", "", 0);
    odd.artist = QString::fromUtf8("Zoë ☃");
    r = buildTagRecord(odd);
    EXPECT_EQ(r.mid(3, 30), QByteArray(30, 'x'));     // cut at the width
    // The sixth byte is already filling: the text is five characters long, and the snowman becomes
    // a single "?".
    EXPECT_EQ(r.mid(33, 6), QByteArray("Zo\xEB ? ")); // Latin-1, the rest as "?"
    EXPECT_EQ(r[126], '\0');
    EXPECT_EQ(r[127], char(254)); // "Unknown"
}

TEST(TagRecord, TrackAndGenreRoundTripThroughTheBoxes)
{
    // The track passes through one byte and comes back with at least two digits, so "7" returns as
    // "07". Text that is no number and negative numbers become byte 0 and show as "00". Genre
    // position -1 comes back as 0.
    struct Case {
        QString track;
        int genrePos;
        QString shownTrack;
        int shownGenre;
    } cases[] = {
        {"7", 1, "07", 1},    // "Blues" is genre 0
        {"", 0, "00", 0},     // empty track: byte 0; "Unknown": byte 254
        {"-3", 80, "00", 80}, // a negative track has no byte value
        {"x", -1, "00", 0},   {"99", 41, "99", 41},
    };
    for (const Case& k : cases) {
        QByteArray r = buildTagRecord(boxes("f", "t", k.track, k.genrePos));
        TagBoxes back = tagBoxesFromIdTag(tagFromRecord(r), "f");
        EXPECT_EQ(back.track, k.shownTrack) << k.track.toStdString();
        EXPECT_EQ(back.genrePos, k.shownGenre) << k.genrePos;
        EXPECT_EQ(back.title, "t");
        EXPECT_EQ(back.comment, "fine");
    }
    // The round trip would also pass if both directions were wrong in the same way, so the stored
    // bytes are checked directly. The cast is needed because plain char may be signed, and 254
    // would then read as -2.
    EXPECT_EQ(quint8(buildTagRecord(boxes("f", "t", "", 0))[127]), 254);
    EXPECT_EQ(buildTagRecord(boxes("f", "t", "", 1))[127], char(0));
}

TEST(TagRecord, BoxesStopAtZeroBytesAndIgnoreTrackOfOldTags)
{
    IDTag t;
    // Four letters and 26 zero bytes fill the 30 of the field; the box must end at the first zero.
    t.title = "Abcd" + QString(26, QChar(0));
    t.comment = QString(29, u'c'); // a full comment: the track byte is its 30th letter
    // The letter "d" has code 100 and must not show up as track 100.
    t.track = "d";
    // Genre byte 200 has no position in the box and falls back to "Unknown".
    t.genre = QString(QChar(200));
    TagBoxes b = tagBoxesFromIdTag(t, "x");
    EXPECT_EQ(b.title, "Abcd");
    EXPECT_EQ(b.track, "00");
    EXPECT_EQ(b.genrePos, 0);
    EXPECT_EQ(tagBoxesFromIdTag(IDTag{}, "x").track, "00"); // no tag at all
}

class TagFile : public ::testing::Test {
public:
    fakes::TestPlayer t;
    // Refers into t, so t must stay declared before it: members are initialised in order of
    // declaration.
    Player& c = t.p();
};

TEST_F(TagFile, SaveWithoutTagAppendsThenUpdatesInPlace)
{
    QString f = t.write("a.mp3", mp3Bytes(1000));
    QByteArray before = readAll(f);
    saveIdTag(c, boxes(f, "First"));
    QByteArray once = readAll(f);
    ASSERT_EQ(once.size(), 1128);
    EXPECT_EQ(once.left(1000), before);
    // The record starts at 1000, where the audio ends, and its title three bytes later, after
    // "TAG".
    EXPECT_EQ(once.mid(1003, 5), "First");

    saveIdTag(c, boxes(f, "Second"));
    QByteArray twice = readAll(f);
    // Still 1128: the second save must find the first record and write over it, not append
    // another.
    ASSERT_EQ(twice.size(), 1128);
    EXPECT_EQ(twice.left(1000), before);
    EXPECT_EQ(twice.mid(1003, 6), "Second");
    EXPECT_EQ(t.dialogs.messages, QStringList({"Tag Added!", "Tag Updated!"}));
}

TEST_F(TagFile, StrayTagTextIsNeverOverwritten)
{
    // "tag" inside the audio of the last 256 bytes is no tag: the audio stays
    // and the tag is appended.
    QByteArray audio = mp3Bytes(1000);
    // In a file of 1000 bytes the last 256 start at 744 and the last 128 at 872. Only "TAG" at 872
    // would be a record; 900 and 990 are audio. Each replacement keeps the length.
    audio.replace(900, 3, "tag");
    audio.replace(990, 3, "TAG"); // within the last 128 bytes but not at their start
    QString f = t.write("stray.mp3", audio);
    saveIdTag(c, boxes(f));
    QByteArray after = readAll(f);
    EXPECT_EQ(after.size(), 1128);
    EXPECT_EQ(after.left(1000), audio);
    EXPECT_EQ(t.dialogs.messages, QStringList({"Tag Added!"}));
}

TEST_F(TagFile, OnlyTheLast128BytesChangeInAFileWithoutOtherTags)
{
    QByteArray file = mp3Bytes(2000, tag("Old"));
    QString f = t.write("v1.mp3", file);
    saveIdTag(c, boxes(f, "New"));
    QByteArray after = readAll(f);
    ASSERT_EQ(after.size(), file.size());
    EXPECT_EQ(after.left(file.size() - 128), file.left(file.size() - 128));
    // The title starts 125 bytes before the end: 128 less the three of "TAG".
    EXPECT_EQ(after.mid(file.size() - 125, 3), "New");
}

TEST_F(TagFile, ShortFileIsLeftAloneWithoutMessage)
{
    // No change and no message are expected, so a caller learns nothing of the skipped write from
    // the dialogs.
    QString f = t.write("short.mp3", mp3Bytes(255));
    saveIdTag(c, boxes(f));
    EXPECT_EQ(readAll(f), mp3Bytes(255));
    EXPECT_TRUE(t.dialogs.messages.isEmpty());
}

TEST_F(TagFile, ReadOnlyOrMissingFileShowsErrorAndStaysUnchanged)
{
    QString ro = t.write("ro.mp3", mp3Bytes(1000, tag("Keep")));
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const struct {
        QString file;
        const char* why;
    } cases[] = {
        {ro, "the file is marked read-only"},
        {t.path("missing.mp3"), "the file is not there"},
        {t.dir.path(), "it is not a file"},
    };
    for (const auto& k : cases) {
        // Messages pile up over the saves, so each case starts with an empty list.
        t.dialogs.messages.clear();
        saveIdTag(c, boxes(k.file, "Changed"));
        EXPECT_EQ(t.dialogs.messages,
                  QStringList({"Error writing tag (is file in use?)!\n\n" + k.file + ": " + QLatin1String(k.why)}));
    }
    EXPECT_EQ(readAll(ro), mp3Bytes(1000, tag("Keep")));
    // A failed save must not create the file it did not find.
    EXPECT_FALSE(QFile::exists(t.path("missing.mp3")));
}

TEST_F(TagFile, SavingThePlayersFileUpdatesTheTagRecord)
{
    QString f = t.write("p.mp3", mp3Bytes(1000));
    // Setting the path makes this the player's file without opening a stream. With playing off
    // there is something to release but nothing to resume.
    fakes::stateOf(c.playback()).songPath = f;
    fakes::stateOf(c.playback()).playing = false;
    SaveOutcome out = saveIdTag(c, boxes(f, "Now"));
    EXPECT_TRUE(out.releasedPlayer);
    EXPECT_FALSE(out.resumed);
    // The record holds the field at its full width of 30: three letters and 27 blanks.
    EXPECT_EQ(c.mediainfo().tag().title, "Now" + QString(27, u' '));
    EXPECT_EQ(c.mediainfo().tag().album.trimmed(), "Songs");

    // Another file leaves the record alone.
    QString other = t.write("o.mp3", mp3Bytes(1000));
    out = saveIdTag(c, boxes(other, "Other"));
    EXPECT_FALSE(out.releasedPlayer);
    EXPECT_EQ(c.mediainfo().tag().title.trimmed(), "Now");
}

TEST_F(TagFile, SavingThePlayingFileResumesAtTheSameSecond)
{
    QString f = t.write("play.mp3", mp3Bytes(1000));
    fakes::stateOf(c.playback()).songPath = f;
    c.playback().resumeAt(f, 0, {});
    ASSERT_TRUE(c.playback().streamOpen());
    fakes::stateOf(c.playback()).playing = true;
    c.playback().startMonitor();
    // The position the save has to note before the stop and set again after reopening.
    t.engines.last->at = 42.5;
    // Drops the calls made while setting up, so that only those of the save are looked at.
    t.engines.log.calls.clear();

    SaveOutcome out = saveIdTag(c, boxes(f, "Live"));
    EXPECT_TRUE(out.resumed);
    EXPECT_EQ(readAll(f).size(), 1128);
    QStringList calls = t.engines.log.calls;
    ASSERT_GE(calls.size(), 4);
    // indexOf gives -1 for a missing call, which would pass the order check below; "Stop" must
    // therefore be found first.
    EXPECT_GE(calls.indexOf("Stop"), 0) << "the file was let go for the write";
    EXPECT_LT(calls.indexOf("Stop"), calls.indexOf("open:" + f));
    EXPECT_TRUE(calls.contains("SetPosition:42.5"));
    EXPECT_TRUE(calls.contains("play"));
    EXPECT_TRUE(c.playback().monitorRunning());
    EXPECT_EQ(t.dialogs.messages, QStringList({"Tag Added!"}));
}
