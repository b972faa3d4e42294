// Track Info saves against real files and real disks: a small tmpfs that
// fills up, encoder-made FLAC/M4A/MP3/WAV checked afterwards by flac, ffmpeg
// and ffprobe, files TagLib loops on, other owners, hard links and copies
// left by a killed save.
#include "Mp3Fixtures.h"
#include "TaggedMedia.h"
#include "app/Windows.h"
#include "fakes/TestPlayer.h"
#include "mediainfo/MediaInfo.h"
#include "mediainfo/TagText.h"
#include "mediainfo/TrackTagWrite.h"
#include "windows/TrackInfoWindow.h"
#include "playback/Playback.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <fcntl.h>
#include <unistd.h>

using namespace tonvik;
using namespace tonvik::testmedia;
using tonvik::fixtures::readAll;

namespace {

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper
// function it would leave the helper and let the test run on.
#define NEED(tool)                                                                                                     \
    if (!have(tool)) {                                                                                                 \
        GTEST_SKIP() << (tool) << " is not installed";                                                                 \
    }

// Compares the text of the extensions, not the pointers. An extension that is not in the table
// yields the first entry, so a mistyped one gives a file of another format and no error.
const TaggedFormat& format(const char* ext)
{
    for (const TaggedFormat& f : kTaggedFormats)
        if (QLatin1String(f.ext) == QLatin1String(ext))
            return f;
    return kTaggedFormats[0];
}

// The whole file decodes: flac's own test for FLAC, ffmpeg stopping at the first error otherwise.
bool decodes(const QString& path)
{
    if (path.endsWith(".flac"))
        return testmedia::run("flac", {"-t", "-s", path});
    // The null output decodes the whole stream and throws the result away, so damage far into the
    // file is met too.
    return testmedia::run("ffmpeg", {"-v", "error", "-xerror", "-i", path, "-f", "null", "-"});
}

// The ID3v2 frames of an MPEG file as TagLib sees them, sorted ("COMM:" with its description).
QStringList id3v2Frames(const QString& path)
{
    // The list stays empty for a file without an ID3v2 tag. The FLAC and M4A cases therefore
    // compare two empty lists, and only the MP3 cases really test frames.
    QStringList ids;
    TagLib::MPEG::File f(QFile::encodeName(path).constData(), false);
    if (!f.isValid() || !f.hasID3v2Tag())
        return ids;
    // The version joins the list so that a tag rewritten from 2.3 to 2.4 differs even when its
    // frames are the same.
    ids << QStringLiteral("v2.%1").arg(f.ID3v2Tag()->header()->majorVersion());
    for (TagLib::ID3v2::Frame* fr : f.ID3v2Tag()->frameList()) {
        QString id = QString::fromLatin1(fr->frameID().data(), int(fr->frameID().size()));
        if (auto* c = dynamic_cast<TagLib::ID3v2::CommentsFrame*>(fr))
            id += u':' + QString::fromStdString(c->description().to8Bit(true));
        ids << id;
    }
    // Sorting makes the comparison ignore the order of frames, which a rewrite may change, while a
    // lost or doubled frame still shows.
    ids.sort();
    return ids;
}

// Finds the temporary copies a save makes beside the song. Their names start with a dot, so
// without the Hidden filter the list would be empty whatever was left behind.
QStringList hiddenCopies(const QString& dir)
{
    return QDir(dir).entryList({"*.tonvik-save-*"}, QDir::Files | QDir::Hidden);
}

// A tmpfs of its own, so a full disk is a real one. Mounting needs the right
// to (root, as the suite runs here); without it the tests that need it skip.
struct SmallDisk {
    QString dir;
    bool mounted = false;
    SmallDisk(const QString& at, qint64 bytes) : dir(at)
    {
        // The folder has to exist before something can be mounted on it. If the mount fails, the
        // folder stays an ordinary one on the big disk, so a test must look at `mounted` before it
        // relies on the size.
        QDir().mkpath(dir);
        const QByteArray opts = "size=" + QByteArray::number(bytes) + ",mode=0755";
        mounted =
            mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", MS_NOSUID | MS_NODEV, opts.constData()) == 0;
    }
    // A lazy unmount succeeds even while a file on the disk is still open. A disk made inside a
    // test body goes before the fixture's members, so the temporary program folder is no longer
    // covered when it is deleted.
    ~SmallDisk()
    {
        if (mounted)
            umount2(QFile::encodeName(dir).constData(), MNT_DETACH);
    }
    // Counts the blocks open to ordinary users, in units of the fragment size, which is the unit
    // statvfs gives its block counts in.
    qint64 free() const
    {
        struct statvfs s {};
        statvfs(QFile::encodeName(dir).constData(), &s);
        return qint64(s.f_bavail) * qint64(s.f_frsize);
    }
    // Fills the disk until `bytes` stay free (to the page).
    void leaveFree(qint64 bytes)
    {
        const QString filler = dir + "/filler";
        // The old filler goes first so that free() counts its room again. That lets a test ask for
        // more or for less room on each call.
        QFile::remove(filler);
        QFile f(filler);
        f.open(QIODevice::WriteOnly);
        const QByteArray chunk(4096, 'f');
        // The free space is measured once, before anything is written, and then counted down in
        // whole pages. With 10000 bytes too many, two chunks are written and 1808 bytes more than
        // asked stay free. If less is free than asked, the filler stays empty.
        for (qint64 left = free() - bytes; left >= 4096; left -= 4096)
            f.write(chunk);
        f.close();
    }
};

// One player on fakes for each test, with songs in its temporary folder. The reference `c` is set
// from `t` and so must be declared after it.
struct SafeSave : ::testing::Test {
    fakes::TestPlayer t;
    Player& c = t.p();

    // Track Info's save of the file with one box changed from what it showed.
    SaveOutcome save(const QString& path, const std::function<void(TagBoxes&)>& edit)
    {
        // The boxes are filled from the file just before the edit, so `shown` and `now` differ
        // only in what the edit changed. A file whose tags cannot be read starts from the boxes of
        // an empty record. Old messages are dropped first, which lets a test compare the whole
        // list with the one message of this save.
        const TrackTags tags = readTrackTags(path, false);
        const TagBoxes shown = tags.read ? boxesFromFields(tags.fields, path) : tagBoxesFromIdTag(IDTag{}, path);
        TagBoxes now = shown;
        edit(now);
        t.dialogs.messages.clear();
        return saveIdTag(c, now, shown);
    }
    // Makes a tagged sample in the program folder. Callers check the path for being empty before
    // they use it.
    QString made(const char* ext, const QString& name = QStringLiteral("song"))
    {
        return makeTagged(t.dir.path(), format(ext), name);
    }
};

} // namespace

TEST_F(SafeSave, AFullDiskLeavesTheSongWholeAndSaysSo)
{
    NEED("flac");
    NEED("ffmpeg");
    NEED("sox");
    for (const char* ext : {"flac", "m4a"}) {
        const QString made = this->made(ext);
        ASSERT_FALSE(made.isEmpty()) << ext;
        const qint64 n = QFileInfo(made).size();
        // Room for the song, a full copy of it and 1 MiB more, so the same disk serves both the
        // failing saves and the one that succeeds.
        SmallDisk disk(t.path(QStringLiteral("disk-%1").arg(ext)), 2 * n + (1 << 20));
        if (!disk.mounted)
            GTEST_SKIP() << "no right to mount a tmpfs here";
        const QString song = disk.dir + "/song." + ext;
        ASSERT_TRUE(QFile::copy(made, song));
        const QByteArray before = readAll(song);

        // No room for a copy; room for the copy but not for a tag grown by a long comment.
        for (qint64 room : {n - 16384, n + 8192}) {
            // The first room is 16 KiB short of a plain copy. The second takes the copy but leaves
            // 8 KiB for a comment of 200000 characters, so the disk runs full at a later step.
            // Both must end in the same message and leave the song's bytes unchanged.
            disk.leaveFree(room);
            save(song, [](TagBoxes& b) { b.comment = QString(200000, u'c'); });
            EXPECT_EQ(t.dialogs.messages, QStringList({"Not enough room on the disk to save the tag"}))
                << ext << " with " << room << " bytes free";
            EXPECT_EQ(readAll(song), before) << ext;
            EXPECT_TRUE(decodes(song)) << ext;
            EXPECT_TRUE(hiddenCopies(disk.dir).isEmpty()) << ext;
        }

        // Now there is room for the copy, twice the comment and 256 KiB more. The same edit must
        // succeed, which shows that the refusals above came from the disk and not from the length
        // of the comment.
        disk.leaveFree(n + 2 * 200000 + (1 << 18));
        save(song, [](TagBoxes& b) { b.comment = QString(200000, u'c'); });
        EXPECT_EQ(t.dialogs.messages, QStringList({"Tag Updated!"})) << ext;
        EXPECT_TRUE(decodes(song)) << ext;
        EXPECT_EQ(readTrackTags(song, false).fields.comment.size(), 200000) << ext;
        EXPECT_TRUE(hiddenCopies(disk.dir).isEmpty()) << ext;
    }
}

TEST_F(SafeSave, FilesTagLibLoopsOnEndInAMessageWithinTheLimit)
{
    // The time limit is set well below the bounds used further down, so a save that is stopped by
    // it still ends inside them.
    c.mediainfo().saver().setTimeLimit(std::chrono::milliseconds(3000));
    for (const char* name : {"tag-save-hang.m4a", "tag-save-hang-2.m4a"}) {
        const QString from = QStringLiteral(TONVIK_SOURCE_DIR "/tests/mediainfo/fixtures/") + name;
        const QString song = t.path(name);
        ASSERT_TRUE(QFile::copy(from, song)) << name;
        // QFile::copy carries the permissions over, so a fixture checked out read-only would give
        // a song that cannot be written, and the save could fail for that reason instead.
        QFile::setPermissions(song, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = readAll(song);

        // The window goes on: the save reports later, and a timer ticks meanwhile.
        const TrackTags tags = readTrackTags(song, false);
        TagBoxes shown = tags.read ? boxesFromFields(tags.fields, song) : tagBoxesFromIdTag(IDTag{}, song);
        TagBoxes now = shown;
        now.comment = QStringLiteral("changed");
        std::optional<SaveOutcome> out;
        QElapsedTimer clock;
        clock.start();
        // Called with a callback rather than through the fixture's save(), which would wait here
        // until the end. The callback writes to the local `out`, which lives until the end of this
        // pass.
        saveIdTag({now, shown}, c.playback(), c.mediainfo(), t.dialogs, [&](const SaveOutcome& o) { out = o; });
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(10);
        // The cap of 20 seconds keeps a save that never reports from hanging the suite. The
        // assertion after the loop then fails before `out` is dereferenced.
        while (!out && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_TRUE(out) << name;
        EXPECT_LT(clock.elapsed(), 5000 + 2000) << name;
        EXPECT_NE(out->result, TagWrite::Updated) << name;
        ASSERT_EQ(t.dialogs.messages.size(), 1) << name;
        EXPECT_TRUE(t.dialogs.messages[0].startsWith("The tag was not saved")) << t.dialogs.messages[0].toStdString();
        EXPECT_EQ(readAll(song), before) << name;
        EXPECT_TRUE(hiddenCopies(t.dir.path()).isEmpty()) << name;
        // Looks at hidden files too: a write that loops could leave a file that has grown far past
        // the size of these small fixtures.
        for (const QFileInfo& f : QDir(t.dir.path()).entryInfoList(QDir::Files | QDir::Hidden))
            EXPECT_LT(f.size(), 1 << 20) << f.fileName().toStdString();
        // The messages pile up across passes, and the next file again expects exactly one.
        t.dialogs.messages.clear();
    }
}

TEST_F(SafeSave, OnlyTheEditedFieldIsWrittenAndEveryOtherFrameSurvives)
{
    NEED("ffmpeg");
    NEED("ffprobe");
    NEED("sox");
    NEED("flac");
    NEED("lame");
    // One second of tone is the sound source of all four cases, so they differ in container, tags
    // and the tool that wrote them.
    const QString wav = t.path("tone.wav");
    ASSERT_TRUE(testmedia::run("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "1", "sine", "440"}));
    const QString cover = coverJpeg(t.dir.path());
    const QStringList meta = {"-metadata", "title=Known Title",  "-metadata", "artist=Known Artist",
                              "-metadata", "date=2021-05-03",    "-metadata", "track=3/12",
                              "-metadata", "comment=Known note", "-metadata", "REPLAYGAIN_TRACK_GAIN=-6.50 dB"};
    const QStringList pic = {"-i", cover, "-map", "0", "-map", "1", "-c:v", "copy"};
    struct Case {
        const char* file;
        const char* tool;
        QStringList args;
        const char* field; // the one box changed
    } cases[] = {
        // ID3v2.3 with a cover, lyrics, a ReplayGain user frame, a date in TYER+TDAT and a total.
        {"v23.mp3",
         "lame",
         {"--quiet", "--id3v2-only",  "--tt", "Known Title", "--ta", "Known Artist",
          "--ty",    "2021",          "--tv", "TDAT=0305",   "--tn", "3/12",
          "--tc",    "Known note",    "--ti", cover,         "--tv", "TXXX=REPLAYGAIN_TRACK_GAIN=-6.50 dB",
          "--tv",    "USLT=la la la", wav},
         "comment"},
        {"v24.mp3", "ffmpeg",
         QStringList{"-loglevel", "error", "-y", "-i", wav} + pic +
             QStringList{"-c:a", "libmp3lame", "-id3v2_version", "4"} + meta,
         "title"},
        {"song.m4a", "ffmpeg",
         QStringList{"-loglevel", "error", "-y", "-i", wav} + pic +
             QStringList{"-c:a", "aac", "-disposition:v", "attached_pic"} + meta,
         "comment"},
        {"song.flac",
         "flac",
         {"-s", "-f", "--picture=" + cover, "-T", "TITLE=Known Title", "-T", "DATE=2021-05-03", "-T",
          "TRACKNUMBER=3/12", "-T", "REPLAYGAIN_TRACK_GAIN=-6.50 dB", "-T", "COMMENT=Known note", wav, "-o"},
         "track"},
    };
    for (const Case& k : cases) {
        const QString path = t.path(k.file);
        // The output path is appended last, which is why the flac arguments end in "-o" and the
        // others in their input or their options.
        ASSERT_TRUE(testmedia::run(k.tool, k.args + QStringList{path})) << k.file;
        const QStringList before = probeTags(path);
        const QStringList frames = id3v2Frames(path);
        // For an MP3 these four bytes are "ID3" and the major version, for FLAC the stream marker.
        // A tag put at the front or moved to another version would change them.
        const QByteArray head = readAll(path).left(4);
        const QByteArray audio = audioHash(path);
        const QString field = QLatin1String(k.field);

        // The conditional picks a box to assign to, not a value, so the one lambda serves the
        // three fields. The track gets "4" because its box stands for a number.
        save(path, [&field](TagBoxes& b) {
            (field == u"comment" ? b.comment
             : field == u"title" ? b.title
                                 : b.track) = field == u"track" ? QStringLiteral("4") : QStringLiteral("New text");
        });
        const bool mp3 = QByteArray(k.file).endsWith("mp3");
        // The two MP3s are made without an ID3v1 trailer, so the save adds one and says so. An MP3
        // that already has a trailer gets "Tag Updated!", as the test with the long title shows.
        EXPECT_EQ(t.dialogs.messages, QStringList({mp3 ? "Tag Added!" : "Tag Updated!"})) << k.file;

        // ffprobe sees the same tags, bar the edited one.
        const QString key = field + u'=';
        QStringList after = probeTags(path), kept = before;
        // Only the track number was edited, so the total has to survive: 3/12 becomes 4/12 and not
        // a bare 4.
        EXPECT_TRUE(after.contains(field == u"track" ? "track=4/12" : key + "New text"))
            << k.file << ": " << after.join(", ").toStdString();
        EXPECT_FALSE(after.contains(key + "Known note") || after.contains(key + "Known Title") ||
                     after.contains(key + "3/12"))
            << k.file << ": the old value stands beside the new";
        // The edited field is taken out of both lists, as it is meant to differ. What remains must
        // match entry for entry, whatever order ffprobe prints it in.
        for (QStringList* l : {&after, &kept}) {
            l->removeIf([&key](const QString& s) { return s.startsWith(key); });
            l->sort();
        }
        EXPECT_EQ(after.join(", ").toStdString(), kept.join(", ").toStdString()) << k.file;
        // The genre box was empty and untouched, and saving it must not create a genre.
        EXPECT_TRUE(after.filter("genre=").isEmpty()) << k.file << ": no genre where there was none";
        // TagLib sees every frame it saw, one comment, the same version.
        EXPECT_EQ(id3v2Frames(path).join(u' ').toStdString(), frames.join(u' ').toStdString()) << k.file;
        EXPECT_EQ(readAll(path).left(4), head) << k.file;
        EXPECT_EQ(audioHash(path), audio) << k.file;
        EXPECT_FALSE(readTrackTags(path, true).cover.isEmpty()) << k.file << " lost its picture";
        EXPECT_TRUE(decodes(path)) << k.file;
    }
}

TEST_F(SafeSave, TheSaveTakesTheTagAsItIsNowNotAsTrackInfoShowedIt)
{
    NEED("flac");
    NEED("sox");
    const QString song = made("flac");
    ASSERT_FALSE(song.isEmpty());
    // Taken before the outside change and kept. The fixture's save() would read the file again at
    // the time of the save and so never hold an outdated artist.
    const TagBoxes shown = boxesFromFields(readTrackTags(song, false).fields, song);
    // Another program changes the artist while Track Info is open.
    ASSERT_TRUE(testmedia::run("metaflac", {"--remove-tag=ARTIST", "--set-tag=ARTIST=Changed Elsewhere", song}));
    TagBoxes now = shown;
    now.comment = QStringLiteral("only this");
    // The artist box is the same in both sets, outdated but not edited, so the save must leave the
    // artist in the file alone.
    saveIdTag(c, now, shown);
    const TagFields f = readTrackTags(song, false).fields;
    EXPECT_EQ(f.artist, "Changed Elsewhere");
    EXPECT_EQ(f.comment, "only this");
    EXPECT_EQ(f.title, "Known Title");
}

TEST_F(SafeSave, WavTagsGoIntoItsOwnChunksNotATrailer)
{
    NEED("sox");
    NEED("ffprobe");
    const QString wav = t.path("plain.wav");
    ASSERT_TRUE(
        testmedia::run("sox", {"-n", "-r", "22050", "-c", "1", "-b", "16", wav, "synth", "0.5", "sine", "440"}));
    // The file starts without tags. Two boxes are filled at once, and ffprobe and the program's
    // own reader each confirm one of them.
    save(wav, [](TagBoxes& b) {
        b.title = QStringLiteral("Wave Title");
        b.artist = QStringLiteral("Wave Artist");
    });
    EXPECT_EQ(t.dialogs.messages, QStringList({"Tag Updated!"}));
    EXPECT_TRUE(probeTags(wav).contains("title=Wave Title")) << probeTags(wav).join(", ").toStdString();
    // An ID3v1 trailer would start with "TAG" exactly 128 bytes before the end, behind the chunks
    // of the WAV file.
    EXPECT_NE(readAll(wav).right(128).left(3), "TAG");
    EXPECT_EQ(readTrackTags(wav, false).fields.artist, "Wave Artist");
    EXPECT_TRUE(decodes(wav));
}

TEST_F(SafeSave, TheFileKeepsItsOwnerModeAttributesAndHardLinks)
{
    NEED("flac");
    NEED("sox");
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a file another owner needs root";
    const QString song = made("flac");
    ASSERT_FALSE(song.isEmpty());
    const QByteArray s = QFile::encodeName(song);
    ASSERT_EQ(chown(s.constData(), 12345, 23456), 0);
    ASSERT_EQ(chmod(s.constData(), 0640), 0);
    // Some file systems refuse user attributes. The result is kept so that the attribute is
    // checked later only if it could be set at all.
    const bool xattrs = setxattr(s.constData(), "user.origin", "cd", 2, 0) == 0;
    // The time is set back to 2001, so the later comparison in whole seconds holds even when the
    // save runs within the same second as the setup.
    struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    utimensat(AT_FDCWD, s.constData(), old, 0);
    struct stat was {};
    stat(s.constData(), &was);

    save(song, [](TagBoxes& b) { b.title = QStringLiteral("Owned"); });
    EXPECT_EQ(t.dialogs.messages, QStringList({"Tag Updated!"}));
    struct stat now {};
    stat(s.constData(), &now);
    EXPECT_EQ(now.st_uid, 12345u);
    EXPECT_EQ(now.st_gid, 23456u);
    // The mask drops the file type and keeps the permission bits, with set-id and sticky among
    // them.
    EXPECT_EQ(now.st_mode & 07777, 0640u);
    EXPECT_GT(now.st_mtim.tv_sec, was.st_mtim.tv_sec) << "a tag edit is a change of the file";
    if (xattrs) {
        char v[8] = {};
        // getxattr returns the length and adds no terminator. The zeroed buffer supplies it for
        // the string comparison below.
        EXPECT_EQ(getxattr(s.constData(), "user.origin", v, sizeof v), 2);
        EXPECT_STREQ(v, "cd");
    }

    // Two names of one file stay one file.
    const QString other = t.path("other-name.flac");
    // Replacing a file by renaming a new one over it would give this name a new inode and leave
    // the other name with the old tags. A file with a second link must therefore be changed in
    // place.
    ASSERT_EQ(link(s.constData(), QFile::encodeName(other).constData()), 0);
    save(song, [](TagBoxes& b) { b.title = QStringLiteral("Linked"); });
    EXPECT_EQ(t.dialogs.messages, QStringList({"Tag Updated!"}));
    struct stat a {
    }, b{};
    stat(s.constData(), &a);
    stat(QFile::encodeName(other).constData(), &b);
    // The same inode and a link count of 2 show that neither name was split off, and reading
    // through the other name shows the new title.
    EXPECT_EQ(a.st_ino, b.st_ino);
    EXPECT_EQ(a.st_nlink, 2u);
    EXPECT_EQ(readTrackTags(other, false).fields.title, "Linked");
    EXPECT_TRUE(decodes(song));
}

TEST_F(SafeSave, CopiesLeftByAKilledSaveGoAtTheNextSave)
{
    NEED("flac");
    NEED("sox");
    const QString song = made("flac");
    ASSERT_FALSE(song.isEmpty());
    // Three neighbours of the song: a left copy that must go, one in use that must stay, and one
    // whose name lacks the save marker and so is not the program's to delete.
    const QString stale = t.path(".song.flac.tonvik-save-AbC123");
    const QString held = t.path(".song.flac.tonvik-save-XyZ789"); // a save still running holds its copy
    const QString foreign = t.path(".song.flac.other");
    for (const QString& p : {stale, held, foreign})
        t.write(QFileInfo(p).fileName(), QByteArray(100000, 'x'));
    // An flock belongs to this opening of the file, so it also stands against another opening in
    // the same process. The descriptor has to stay open until the checks are done, since closing
    // it releases the lock.
    const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);

    save(song, [](TagBoxes& b) { b.title = QStringLiteral("Clean"); });
    EXPECT_EQ(t.dialogs.messages, QStringList({"Tag Updated!"}));
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(held));
    EXPECT_TRUE(QFile::exists(foreign));
    ::close(fd);
}

TEST_F(SafeSave, TheRichTitleIsShownWholeAndTheTrailerGetsTheCutCopy)
{
    NEED("ffmpeg");
    NEED("sox");
    const QString wav = t.path("tone.wav");
    ASSERT_TRUE(testmedia::run("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "1", "sine", "440"}));
    // The first 30 characters end exactly after "2027", and the long dash is not in Latin-1. One
    // title so tests both the cut and the replacement of a character.
    const QString title = QString::fromUtf8("Jóga — Remastered Edition 2027, with a title past thirty");
    const QString song = t.path("long.mp3");
    ASSERT_TRUE(testmedia::run("ffmpeg", {"-loglevel", "error", "-y", "-i", wav, "-c:a", "libmp3lame", "-id3v2_version",
                                          "3", "-write_id3v1", "1", "-metadata", "title=" + title, "-metadata",
                                          "artist=Björk", "-metadata", "genre=Synthpop", song}));
    c.pl().append(QStringLiteral("long"), song);
    // The current entry counts from 1 while the rows of name() count from 0, so both mean the only
    // song here. It was added as "long" and takes its name from the tag when played.
    fakes::stateOf(c.playback()).current = 1;
    c.playback().play();
    // The list names it as an add does: "Artist - Title" with friendly names on.
    const QString artist = QString::fromUtf8("Björk - ");
    EXPECT_EQ(c.pl().name(0), artist + title);
    EXPECT_EQ(c.playback().state().songName, artist + title);

    TrackInfoWindow w(c.mediainfo(), c.twips().measuredX, infoLinks(c));
    w.getInfo();
    EXPECT_EQ(w.titleEdit()->text(), title);
    EXPECT_TRUE(w.genreBox()->isEditable());
    EXPECT_EQ(w.genreBox()->currentText(), "Synthpop");
    w.editCheck()->setChecked(true);
    w.trackEdit()->setText("150");
    EXPECT_EQ(w.trackEdit()->text(), "150");
    const QString renamed = title + QStringLiteral(" (again)");
    w.titleEdit()->setText(renamed);
    w.saveIdTag();
    // The window's save returns before the work is done. This handles events until the worker is
    // idle and then once more for what is still queued, so the message and the new names are in
    // place.
    fakes::waitForSave(c);
    EXPECT_EQ(t.dialogs.messages, QStringList({"Tag Updated!"}));

    const TagFields f = readTrackTags(song, false).fields;
    EXPECT_EQ(f.title, renamed);
    EXPECT_EQ(f.track, 150u);
    EXPECT_EQ(f.genre, "Synthpop");
    const QByteArray trailer = readAll(song).right(128);
    // The 33 bytes are the marker and the 30-byte title field. In it, ó is the single byte F3 and
    // the dash has become a question mark, while the text added at the end of the title is cut
    // off.
    EXPECT_EQ(trailer.left(33), "TAG" + QByteArray("J\xF3ga ? Remastered Edition 2027"));
    // The list row and the title strip take the new name at once.
    EXPECT_EQ(c.pl().name(0), artist + renamed);
    EXPECT_EQ(c.playback().state().songName, artist + renamed);
    EXPECT_EQ(t.label(Label::Title), artist + renamed); // the title label
}

TEST_F(SafeSave, WithEditTickedTheBoxesAndTheCoverAreOfOneSong)
{
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The picture is named after the artist and album of the first song, which is how the cover is
    // found. The second song has neither, so no picture belongs to it.
    img.save(t.path("Band - Songs.jpg"), "JPEG");
    TrackInfoWindow w(c.mediainfo(), c.twips().measuredX, infoLinks(c));
    // Makes a song the current one without playing it: the path goes into the playback state and
    // the tag is read from there.
    auto start = [&](const QString& name, const QByteArray& tag) {
        fakes::stateOf(c.playback()).songPath = t.write(name, fixtures::mp3Bytes(1000, tag));
        c.mediainfo().getMP3Info(c.playback().state().songPath);
    };
    start("a.mp3", fixtures::tag("First", "Band", "Songs"));
    w.getInfo();
    ASSERT_FALSE(w.coverLabel()->pixmap().isNull());
    w.editCheck()->setChecked(true);
    start("b.mp3", fixtures::tag("Second"));
    // The refresh runs with the second song current but Edit ticked, so the boxes and the cover
    // must both stay with the first. If only one of them moved on, the window would mix two songs.
    w.refreshTick();
    EXPECT_EQ(w.titleEdit()->text(), "First");
    EXPECT_FALSE(w.coverLabel()->pixmap().isNull());
    w.getInfo(); // "Current": the other song, and not the first one's cover beside it
    EXPECT_EQ(w.titleEdit()->text(), "Second");
    EXPECT_TRUE(w.coverLabel()->pixmap().isNull());
}
