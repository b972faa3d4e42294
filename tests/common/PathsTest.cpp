/*
 * Checks the path helpers through their results: functions that only cut strings come first, then
 * those that look at the disk, and last the rules for absolute paths. Each disk test builds its
 * own tree with touch() in a QTemporaryDir, which removes it when the test ends. There r is the
 * folder's path with a slash already added, so names can be appended to it directly.
 */
#include "common/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace tonvik;

namespace {

// Makes the missing parent folders first, since QFile does not create them. The parent comes from
// getDir(), which is itself under test here, so a fault in it shows up in the disk tests too.
void touch(const QString& path)
{
    QDir().mkpath(getDir(path));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
}

} // namespace

TEST(Paths, SplitsPathsAtTheLastSeparatorAndDot)
{
    // An empty path stays empty; with a slash added it would become the root folder.
    EXPECT_EQ(addSlash(""), "");
    EXPECT_EQ(addSlash("/a/"), "/a/");
    EXPECT_EQ(addSlash("/a"), "/a/");
    EXPECT_EQ(getDir("song.mp3"), "");
    EXPECT_EQ(getDir("/song.mp3"), "/");
    EXPECT_EQ(getDir("/m/a.b/song"), "/m/a.b/");
    EXPECT_EQ(getFileName("song.mp3"), "song.mp3");
    EXPECT_EQ(getFileName("/m/song.mp3"), "song.mp3");
    // With no dot the whole text comes back, not an empty string.
    EXPECT_EQ(fileSuffix("noext"), "noext");
    EXPECT_EQ(fileSuffix("a.b.mp3"), "mp3");
    EXPECT_EQ(fileSuffix(""), "");
    EXPECT_EQ(withoutSuffix("a.b.mp3"), "a.b");
    EXPECT_EQ(withoutSuffix("noext"), "noext");
    EXPECT_TRUE(isPicture("x.jpg"));
    EXPECT_TRUE(isPicture("x.Gif"));
    EXPECT_FALSE(isPicture("x.jpeg"));
    EXPECT_EQ(fromWindowsPath("sub\\song.mp3"), "sub/song.mp3");
}

TEST(Paths, DisplayNameFollowsTheFriendlyNameRule)
{
    // `on` is the name with the friendly rule, `off` the bare file name with its suffix. With the
    // rule on, the suffix and a leading track number go, and dots and underscores turn into
    // spaces. Spaces are not merged: in "Mr. Jones" the dot becomes a second space. "1999" and "00
    // Intro" keep their numbers.
    struct Case {
        const char* path;
        const char* on;
        const char* off;
    } cases[] = {
        {"/Music/01 - Song Title.mp3", "Song Title", "01 - Song Title.mp3"},
        {"01-Song_Title.mp3", "Song Title", "01-Song_Title.mp3"},
        {"Artist_-_Title.mp3", "Artist - Title", "Artist_-_Title.mp3"},
        {"Mr. Jones.mp3", "Mr  Jones", "Mr. Jones.mp3"},
        {"a.b.mp3", "a b", "a.b.mp3"},
        {"1999.mp3", "1999", "1999.mp3"},
        {"00 Intro.mp3", "00 Intro", "00 Intro.mp3"},
        {"track.mpeg", "track", "track.mpeg"},
        {"/x/ab.c/dd", "dd", "dd"}, // a dot near the end but before the last separator
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(displayName(QString::fromUtf8(c.path), true), QString::fromUtf8(c.on)) << c.path;
        EXPECT_EQ(displayName(QString::fromUtf8(c.path), false), QString::fromUtf8(c.off)) << c.path;
    }
}

TEST(Paths, FileExistsTakesPlainVisibleFilesWildcardsAndFolders)
{
    QTemporaryDir d;
    QString r = d.path() + u'/';
    touch(r + "song.mp3");
    touch(r + ".hidden");
    QDir().mkpath(r + "empty");
    QDir().mkpath(r + "full");
    touch(r + "full/a.txt");

    EXPECT_FALSE(fileExists(""));
    EXPECT_TRUE(fileExists(r + "song.mp3"));
    EXPECT_FALSE(fileExists(r + "SONG.MP3")); // paths themselves keep their case
    EXPECT_FALSE(fileExists(r + ".hidden"));
    EXPECT_FALSE(fileExists(r + "missing"));
    EXPECT_TRUE(fileExists(r + "*.mp3"));
    // "?" stands for one character and "*" for a run of them.
    EXPECT_TRUE(fileExists(r + "s?ng.*"));
    EXPECT_FALSE(fileExists(r + "*.wav"));
    EXPECT_FALSE(fileExists(r + "full")); // a folder without trailing separator
    EXPECT_TRUE(fileExists(r + "full/")); // holds a plain file
    EXPECT_FALSE(fileExists(r + "empty/"));
    EXPECT_FALSE(fileExists(r + "nowhere/x"));
}

TEST(Paths, FileExistsTakesBracketsInAWildcardNameLiterally)
{
    QTemporaryDir d;
    QString r = d.path() + u'/';
    touch(r + "Who? [Live] (1971).mp3");
    // Braces and plus have a meaning in regular expressions, so they must be matched as plain
    // characters too.
    touch(r + "x{2}+.mp3");
    EXPECT_TRUE(fileExists(r + "Who? [Live] (1971).mp3")); // a Linux name may hold "?" itself
    EXPECT_TRUE(fileExists(r + "*[Live]*"));
    // Read as a character set, [L] would match the L of "Live" and this would be true.
    EXPECT_FALSE(fileExists(r + "*[L]*"));
    EXPECT_TRUE(fileExists(r + "x{2}+.*"));
}

TEST(Paths, FindPicturePrefersJpgOverGifOverBmpInAnyCase)
{
    QTemporaryDir d;
    QString r = d.path() + u'/';
    // The pictures are added from the lowest rank to the highest and none is removed, so each new
    // one has to win over those before it.
    touch(r + "cover.bmp");
    EXPECT_EQ(findPicture(r + "cover"), r + "cover.bmp");
    touch(r + "cover.Gif");
    EXPECT_EQ(findPicture(r + "cover"), r + "cover.Gif");
    touch(r + "cover.JPG");
    EXPECT_EQ(findPicture(r + "cover"), r + "cover.JPG");
    touch(r + "Band - Songs.jpg");
    EXPECT_EQ(findPicture(r + "Band - Songs"), r + "Band - Songs.jpg");
    // Spaces around the path are dropped, those inside the name are kept.
    EXPECT_EQ(findPicture("  " + r + "Band - Songs  "), r + "Band - Songs.jpg");
    EXPECT_EQ(findPicture(r + "none"), "");
    // The answer has the spelling found on the disk, not the one asked for.
    EXPECT_EQ(findNoCase(r + "BAND - SONGS.JPG"), r + "Band - Songs.jpg");
}

TEST(Paths, ScanDirListsBreadthFirstWithSubstringExtensionMatch)
{
    QTemporaryDir d;
    QString r = d.path() + u'/';
    touch(r + "b.MP3");
    touch(r + "a.mp3");
    touch(r + "c.txt");
    // Nothing follows the last dot, and an empty suffix is contained in "mp2 mp3", so this file is
    // listed.
    touch(r + "ends.");
    touch(r + "sub/deep/z.mp3");
    touch(r + "sub/y.mp2");
    touch(r + ".hid/x.mp3");
    QStringList names, paths;
    int yields = 0;
    scanDir(r, names, paths, "mp2 mp3", true, [&] {
        ++yields;
        return true;
    });
    // Sorted by name within a folder, whatever the order of creation, and sub's own file comes
    // before those in sub/deep. The hidden folder is not entered.
    EXPECT_EQ(paths, QStringList({r + "a.mp3", r + "b.MP3", r + "ends.", r + "sub/y.mp2", r + "sub/deep/z.mp3"}));
    EXPECT_EQ(names, QStringList({"a", "b", "ends", "y", "z"}));
    // Only five files are listed, so the callback also runs for things that are not.
    EXPECT_GT(yields, 6);

    names.clear();
    paths.clear();
    scanDir("", names, paths, "mp3", true);
    EXPECT_TRUE(paths.isEmpty());
}

TEST(Paths, ScanDirVisitsEachRealFolderOnceDespiteSymlinkLoops)
{
    QTemporaryDir d;
    QString r = d.path() + u'/';
    touch(r + "a/song.mp3");
    // The link leads back to the top folder. Followed blindly, it would list the song again as
    // a/loop/a/song.mp3, and so on.
    ASSERT_EQ(::symlink(QFile::encodeName(r).constData(), QFile::encodeName(r + "a/loop").constData()), 0);
    QStringList names, paths;
    scanDir(r, names, paths, "MP3", false);
    EXPECT_EQ(paths, QStringList({r + "a/song.mp3"}));
    EXPECT_EQ(names, QStringList({"song"}));
}

TEST(Paths, AbsoluteMeansTheSeparatorFirstOrADriveLetter)
{
    // A drive is one letter and a colon at the start, even with no separator after it. A digit
    // does not count, nor does the colon further on in "http:".
    const struct {
        const char* path;
        bool absolute, drive;
    } cases[] = {
        {"/music/a.mp3", true, false},    {"C:\\Music\\a.mp3", true, true}, {"c:a.mp3", true, true},
        {"1:a.mp3", false, false},        {"music/a.mp3", false, false},    {"", false, false},
        {"http://x/a.mp3", false, false},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(isAbsolutePath(QString::fromLatin1(k.path)), k.absolute) << k.path;
        EXPECT_EQ(isDrivePath(QString::fromLatin1(k.path)), k.drive) << k.path;
    }
}
