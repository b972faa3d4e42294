/*
 * Checks the reading and saving of tags on real media: files made on the spot for each entry of
 * kTaggedFormats, and damaged MP4 fixtures copied to a temporary folder. The save tests read a
 * file's tags, turn them into text boxes with boxesFromFields, change some boxes and save.
 * Afterwards the file is compared with its old bytes, or read again through TagLib and ffprobe.
 * The last test needs no file and checks the texts for boxes, edits, tracks and audio facts.
 */
#include "Mp3Fixtures.h"
#include "TaggedMedia.h"
#include "fakes/TestPlayer.h"
#include "mediainfo/MediaInfo.h"
#include "mediainfo/TagFile.h"
#include "mediainfo/TagText.h"
#include "mediainfo/TrackTagWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tonvik;
using namespace tonvik::testmedia;
using tonvik::fixtures::readAll;

namespace {

// Has to be a macro: GTEST_SKIP returns from the function it stands in, which must be the test
// body itself. Inside a loop over formats the first missing tool therefore ends the whole test,
// and the formats after it go unchecked.
#define NEED_TOOLS(f)                                                                                                  \
    if (!have((f).tool) || !have("sox") || !have("ffmpeg") || !have("ffprobe")) {                                      \
        GTEST_SKIP() << (f).tool << ", sox or ffmpeg is not installed";                                                \
    }

// Saves without a player or dialogs, so the result and message come back in the report. Shown is
// what the boxes held before the user typed and now is what they hold after; a box equal in both
// is no edit.
TagSaveReport writeTags(const QString& path, const TagBoxes& shown, const TagBoxes& now)
{
    TagSaveJob job{path, now, editsBetween(shown, now)};
    SaveControl control;
    return writeTrackTags(job, control);
}

} // namespace

TEST(TaggedFiles, EveryFormatGivesItsFieldsAudioFactsAndCover)
{
    QTemporaryDir dir;
    for (const TaggedFormat& f : kTaggedFormats) {
        NEED_TOOLS(f);
        const QString path = makeTagged(dir.path(), f);
        ASSERT_FALSE(path.isEmpty()) << f.ext;
        // True asks for the cover as well; the last check of the loop reads with false and must
        // get none.
        const TrackTags t = readTrackTags(path, true);
        ASSERT_TRUE(t.read) << f.ext;
        EXPECT_EQ(t.fields.title, "Known Title") << f.ext;
        EXPECT_EQ(t.fields.artist, "Known Artist") << f.ext;
        EXPECT_EQ(t.fields.album, "Known Album") << f.ext;
        EXPECT_EQ(t.fields.year, 2001u) << f.ext;
        EXPECT_EQ(t.fields.track, 3u) << f.ext;
        EXPECT_EQ(t.fields.genre, "Rock") << f.ext;
        EXPECT_EQ(t.fields.comment, "Known note") << f.ext;
        EXPECT_TRUE(t.ownTags) << f.ext;

        const FactTexts facts = audioFactTexts(t.audio);
        EXPECT_GT(t.audio.kbps, 0) << f.ext;
        // The text is in whole kHz, so 44100 Hz shows as "44".
        EXPECT_EQ(facts.freq, QLatin1String(f.ext) == u"opus" ? "48" : "44") << f.ext; // Opus decodes at 48 kHz
        EXPECT_EQ(facts.mode, f.channels == 1 ? "mono" : "stereo") << f.ext;
        if (QLatin1String(f.ext) == u"mp3" || QLatin1String(f.ext) == u"m4a") {
            // Accepts 112 to 144 kbps, since a measured rate need not hit 128 exactly.
            EXPECT_NEAR(t.audio.kbps, 128, 16) << f.ext;
        }

        // Compares both ways: a format without a cover must not report one either.
        EXPECT_EQ(!t.cover.isEmpty(), f.cover) << f.ext;
        if (f.cover) {
            // Decoding the bytes proves that a whole picture came out, not just some data.
            const QImage img = QImage::fromData(t.cover);
            EXPECT_EQ(img.size(), QSize(8, 8)) << f.ext;
        }
        EXPECT_TRUE(readTrackTags(path, false).cover.isEmpty()) << f.ext;
    }
}

TEST(TaggedFiles, NonMediaAndAddressesAreNotRead)
{
    QTemporaryDir dir;
    const QString junk = dir.path() + "/x.flac";
    QFile j(junk);
    j.open(QIODevice::WriteOnly);
    // The .flac name alone must not be enough; the content has no FLAC header.
    j.write(QByteArray(3000, 'z'));
    j.close();
    for (const QString& p :
         {junk, dir.path() + "/missing.ogg", QStringLiteral("http://host/a.mp3"), dir.path(), QString()}) {
        const TrackTags t = readTrackTags(p, true);
        EXPECT_FALSE(t.read) << p.toStdString();
        // Facts of an unread file stay at zero, which must show as empty text and not as "0".
        EXPECT_FALSE(audioFactTexts(t.audio).freq.size()) << p.toStdString();
    }
}

TEST(TaggedFiles, SaveReachesTagLibAndFfprobeAndLeavesAudioAndOtherTags)
{
    QTemporaryDir dir;
    for (const TaggedFormat& f : kTaggedFormats) {
        NEED_TOOLS(f);
        const QString path = makeTagged(dir.path(), f);
        ASSERT_FALSE(path.isEmpty()) << f.ext;
        const QByteArray audio = audioHash(path);
        // Two failed hashes would be equal, so an empty one here would make the later audio
        // comparison worthless.
        ASSERT_FALSE(audio.isEmpty()) << f.ext;

        TrackTags before = readTrackTags(path, false);
        // Starts from the shown boxes, so artist, album, track and comment count as untouched and
        // must survive the save.
        TagBoxes b = boxesFromFields(before.fields, path);
        b.title = QStringLiteral("New Title");
        b.year = QStringLiteral("1999");
        b.genre = QStringLiteral("Jazz");
        // Position 0 is "Unknown", so positions run one ahead of the ID3v1 numbers: 9 stands for
        // genre 8, Jazz.
        b.genrePos = 9;
        // Only MPEG audio gets a new ID3v1 trailer; the others keep their bytes to their own tags.
        const bool mpeg = QLatin1String(f.ext) == u"mp3";
        const TagSaveReport r = writeTags(path, boxesFromFields(before.fields, path), b);
        ASSERT_EQ(r.result, mpeg ? TagWrite::Added : TagWrite::Updated) << f.ext << " " << r.message.toStdString();

        const TrackTags after = readTrackTags(path, true);
        ASSERT_TRUE(after.read) << f.ext << ": the ID3v1 trailer must not spoil the file for TagLib";
        EXPECT_EQ(after.fields.title, "New Title") << f.ext;
        EXPECT_EQ(after.fields.artist, "Known Artist") << f.ext;
        EXPECT_EQ(after.fields.year, 1999u) << f.ext;
        EXPECT_EQ(after.fields.track, 3u) << f.ext;
        EXPECT_EQ(after.fields.genre, "Jazz") << f.ext;
        EXPECT_EQ(!after.cover.isEmpty(), f.cover) << f.ext;
        const QByteArray bytes = readAll(path);
        // "TAG" and the nine letters of "New Title" make the 12 bytes compared. For the other
        // formats the comparison must come out false.
        EXPECT_EQ(bytes.right(128).left(12) == "TAGNew Title", mpeg) << f.ext;
        if (mpeg) {
            EXPECT_EQ(bytes.left(4), QByteArray("ID3\x03")) << "the ID3v2.3 tag stays 2.3 for older players";
        }

        EXPECT_EQ(audioHash(path), audio) << "audio changed in " << f.ext;
        const QStringList probed = probeTags(path);
        EXPECT_TRUE(probed.contains("title=New Title")) << f.ext << " " << probed.join(", ").toStdString();
        // An old title still listed would mean that a second tag in the file was left behind.
        EXPECT_FALSE(probed.contains("title=Known Title")) << f.ext;
        // Lower-cased to match the form of lines such as "title=New Title". The value only has to
        // occur somewhere in the line.
        const QString extra = QString::fromLatin1(f.extraKey).toLower() + u'=';
        bool kept = false;
        for (const QString& l : probed)
            kept = kept || (l.startsWith(extra) && l.contains(QLatin1String(f.extraValue)));
        EXPECT_TRUE(kept) << f.ext << " lost " << f.extraKey << ": " << probed.join(", ").toStdString();
    }
}

TEST(TaggedFiles, ReadOnlyFileIsLeftAsItWas)
{
    fakes::TestPlayer t;
    // Index 2 must stay the FLAC entry of the table, because the count at the end filters on
    // ".flac".
    const TaggedFormat& flac = kTaggedFormats[2];
    NEED_TOOLS(flac);
    const QString path = makeTagged(t.dir.path(), flac);
    ASSERT_FALSE(path.isEmpty());
    // Write permission goes only after the file has been made and tagged.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray before = readAll(path);
    TagBoxes b = boxesFromFields(readTrackTags(path, false).fields, path);
    b.title = QStringLiteral("Changed");
    saveIdTag(t.p(), b);
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(t.dialogs.messages,
              QStringList({"Error writing tag (is file in use?)!\n\n" + path + ": the file is marked read-only"}));
    // Hidden files are listed too, so a temporary copy left beside the song would raise the count.
    EXPECT_EQ(QDir(t.dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".flac").size(), 1);
}

TEST(TaggedFiles, DamagedMp4IsRefusedBeforeTagLibWrites)
{
    // TagLib trusts what the atoms claim: a chunk table's count and its atom's
    // length (the third file's stco claims 4 MB in a file of 2 kB), where its
    // offset update writes on past them; and an ilst atom's size (1.7 GB in a
    // file of 1.4 kB), which it would build as padding in memory.
    struct Case {
        const char* fixture;
        // A pointer to member lets each row choose which box is edited.
        QString TagBoxes::*box;
        const char* value;
        // Null stands for the chunk table message above.
        const char* message;
    };
    const QString chunks = QStringLiteral("The tag was not saved: the file's table of audio chunks is damaged");
    for (const Case& c : {Case{"tag-save-hang.m4a", &TagBoxes::comment, "changed", nullptr},
                          Case{"tag-save-hang-2.m4a", &TagBoxes::comment, "changed", nullptr},
                          Case{"chunk-table-past-the-file.m4a", &TagBoxes::comment, "changed", nullptr},
                          Case{"tag-atom-past-the-file.m4a", &TagBoxes::track, "7",
                               "The tag was not saved: the file's tag is damaged"}}) {
        QTemporaryDir dir;
        const QString song = dir.filePath(QString::fromLatin1(c.fixture));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TONVIK_SOURCE_DIR "/tests/mediainfo/fixtures/") + c.fixture, song));
        // QFile::copy takes the permissions along. From a read-only source tree the save would
        // otherwise fail for the wrong reason.
        QFile::setPermissions(song, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = readAll(song);
        const TagBoxes shown = boxesFromFields(readTrackTags(song, false).fields, song);
        TagBoxes now = shown;
        // One box must differ, or there would be no edit to write and nothing to refuse.
        now.*c.box = QString::fromLatin1(c.value);
        const TagSaveReport r = writeTags(song, shown, now);
        EXPECT_EQ(r.result, TagWrite::Failed) << c.fixture;
        EXPECT_EQ(r.message, c.message ? QString::fromLatin1(c.message) : chunks) << c.fixture;
        EXPECT_EQ(readAll(song), before) << c.fixture;
        // Only the song itself may remain in the folder, with no temporary file beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << c.fixture;
    }
}

TEST(TagText, BoxesShowTheWholeTagAndOnlyChangedBoxesAreEdits)
{
    TagFields old;
    old.title = QString(40, u't'); // longer than an ID3v1 field
    old.artist = QStringLiteral("Band");
    old.comment = QStringLiteral("note");
    old.genre = QStringLiteral("Synthpop"); // not in the ID3v1 list
    old.year = 2021;
    // The full date wins over the plain year in the year box, as "3/12" wins over the number 3 in
    // the track box.
    old.date = QStringLiteral("2021-05-03");
    old.track = 3;
    old.trackText = QStringLiteral("3/12");
    const TagBoxes shown = boxesFromFields(old, "f");
    EXPECT_TRUE(shown.rich);
    EXPECT_EQ(shown.title, old.title);
    EXPECT_EQ(shown.year, "2021-05-03");
    EXPECT_EQ(shown.track, "3/12");
    EXPECT_EQ(shown.genre, "Synthpop");
    // A genre outside the list has no position and falls back to 0, while its text is kept in the
    // genre box.
    EXPECT_EQ(shown.genrePos, 0);
    EXPECT_FALSE(editsBetween(shown, shown).any()) << "an untouched save changes nothing";

    TagBoxes edited = shown;
    edited.title = QStringLiteral("Short");
    // An emptied box is an edit to empty text, which differs from no edit: the four boxes left
    // alone must give none at all.
    edited.artist.clear();
    edited.genre = QStringLiteral("Unknown");
    const TagEdits e = editsBetween(shown, edited);
    EXPECT_EQ(e.title, "Short");
    EXPECT_EQ(e.artist, "");
    EXPECT_EQ(e.genre, "") << "\"Unknown\" is no genre";
    EXPECT_FALSE(e.album || e.comment || e.date || e.track);

    struct Track {
        // A typed number replaces the part before the slash and keeps the total: "3/12" and "04"
        // give "4/12". A typed total replaces the old one, and text that is no number gives an
        // empty track.
        const char *old, *typed, *written;
    } tracks[] = {{"3/12", "4", "4/12"}, {"3/12", "04", "4/12"}, {"3", "5/9", "5/9"},
                  {"3/12", "", ""},      {"3", "x", ""},         {"", "150", "150"}};
    for (const Track& k : tracks)
        EXPECT_EQ(editedTrack(k.old, k.typed), k.written) << k.old << " + " << k.typed;

    struct Case {
        // The values are kbps, Hz and channels. Zero gives empty text, and only one or two
        // channels have a mode name, so six channels give none.
        AudioFacts a;
        const char *rate, *freq, *mode;
    } cases[] = {
        {{128, 44100, 2}, "128", "44", "stereo"},
        {{64, 22050, 1}, "64", "22", "mono"},
        {{0, 48000, 6}, "", "48", ""},
        {{0, 0, 4}, "", "", ""}, // a tracker module: nothing known
    };
    for (const Case& k : cases) {
        const FactTexts t = audioFactTexts(k.a);
        EXPECT_EQ(t.bitRate, k.rate);
        EXPECT_EQ(t.freq, k.freq);
        EXPECT_EQ(t.mode, k.mode);
    }
}
