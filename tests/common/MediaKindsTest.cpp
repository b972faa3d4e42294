#include "common/MediaKinds.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tonvik;

// The desktop entry is data the file manager reads: it must announce what the
// program says it plays, and take several files at once. Folders stay out: an
// entry that takes inode/directory can become the file manager's way to open them.
TEST(MediaKinds, DesktopEntryAnnouncesTheSameTypesAndTakesSeveralFiles)
{
    QFile f(TONVIK_SOURCE_DIR "/data/io.github.tonvikpro.TonvikPro.desktop");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(f.readAll());
    const auto mime = QRegularExpression("^MimeType=(.*)$", QRegularExpression::MultilineOption).match(entry);
    ASSERT_TRUE(mime.hasMatch());
    QStringList files = mediaMimeTypes();
    files.removeAll(QStringLiteral("inode/directory"));
    EXPECT_EQ(mime.captured(1).split(u';', Qt::SkipEmptyParts), files);
    EXPECT_TRUE(entry.contains(QRegularExpression("^Exec=tonvikpro %F$", QRegularExpression::MultilineOption)));
}

TEST(MediaKinds, OnlyTheExactShortListCountsAsTheOldDefault)
{
    EXPECT_TRUE(isOldDefaultExtensions(" MP2  mp3 MPA wav mid RMI "));
    EXPECT_FALSE(isOldDefaultExtensions("mp2 mp3 mpa wav mid"));
    EXPECT_FALSE(isOldDefaultExtensions(""));
    EXPECT_FALSE(isOldDefaultExtensions(defaultMediaExtensions()));
}

TEST(MediaKinds, OnlyTheSoundKindsCountAsSoundOnly)
{
    const struct {
        const char* path;
        bool sound;
    } cases[] = {
        {"/music/a.MP3", true},  {"/music/b.flac", true}, {"/music/c.mka", true},  {"/music/d.ogg", true},
        {"/films/e.mkv", false}, {"/films/f.mp4", false}, {"/films/g.ogv", false}, {"/music.mp3/noext", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(soundOnlyKind(QString::fromLatin1(c.path)), c.sound) << c.path;
}
