#include "Mp3Fixtures.h"
#include "mediainfo/Mp3Info.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace tonvik;
using namespace tonvik::fixtures;

namespace {

Mp3Read Read(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    return ReadMp3Info(buf);
}

} // namespace

TEST(Mp3Header, HeaderBytesSelectTableCells)
{
    struct Case {
        const char* hex;
        const char *rate, *freq, *mode;
    } cases[] = {
        {"FFFB9044", "128", "44", "jstereo"},
        {"FFFBF0C0", "", "44", "mono"},      // bit-rate index 15: beyond the table
        {"FFFB0C80", "144", "??", "dualch"}, // index 0 shows 144, frequency index 3
        {"FFFBE400", "320", "48", "stereo"},
        {"00000000", "144", "44", "stereo"}, // no frame at all: whatever the bytes select
    };
    for (const Case& k : cases) {
        Mp3Read r = Read(Mp3(300, {}, QByteArray::fromHex(k.hex)));
        ASSERT_TRUE(r.read) << k.hex;
        EXPECT_EQ(r.bitRate, QString::fromLatin1(k.rate)) << k.hex;
        EXPECT_EQ(r.freq, QString::fromLatin1(k.freq)) << k.hex;
        EXPECT_EQ(r.mode, QString::fromLatin1(k.mode)) << k.hex;
    }
}

TEST(Mp3Header, GetBitsTextTrimsCellAndIgnoresBitsOutsideRange)
{
    EXPECT_EQ(GetBitsText(0x9F, 4, 7, 4, QLatin1String(BitRateTable)), "128");
    EXPECT_EQ(GetBitsText(0x0C, 2, 3, 3, QLatin1String(FreqTable)), "??");
    EXPECT_EQ(GetBitsText(0xFF, 6, 7, 8, QLatin1String(ModeTable)), "mono");
    EXPECT_EQ(GetBitsText(0xFF, 0, 7, 4, QLatin1String(BitRateTable)), ""); // far beyond the end
    EXPECT_EQ(GetBitsText(0xFF, 5, 4, 4, QLatin1String(BitRateTable)), "144"); // empty bit range: index 0
}

TEST(Mp3Header, FileOf256BytesIsReadOneOf255IsNot)
{
    EXPECT_TRUE(Read(Mp3(256)).read);
    Mp3Read shorter = Read(Mp3(255, Tag("Short")));
    EXPECT_FALSE(shorter.read);
    EXPECT_FALSE(shorter.hasTag);
    EXPECT_EQ(shorter.tag.Title, QString(30, u' '));
}

TEST(Id3v1, TagFieldsAreFixedWidthAndKeepZeroBytes)
{
    Mp3Read r = Read(Mp3(1000, Tag("Abcd", "Band", "Songs", 7, 1)));
    ASSERT_TRUE(r.hasTag);
    EXPECT_EQ(r.tag.Title, "Abcd" + QString(26, u' '));
    EXPECT_EQ(r.tag.Artist, "Band" + QString(26, u' '));
    EXPECT_EQ(r.tag.Year, "1999");
    EXPECT_EQ(r.tag.Comment, "note" + QString(24, u' ') + QChar(0));
    EXPECT_EQ(r.tag.Track, QString(QChar(7)));
    EXPECT_EQ(r.tag.Genre, QString(QChar(1)));

    Mp3Read zeros = Read(Mp3(1000, Tag("Abcd", "", "", 0, 0, '\0')));
    EXPECT_EQ(zeros.tag.Title, "Abcd" + QString(26, QChar(0)));
}

TEST(Id3v1, FileWithoutTagKeepsResetRecord)
{
    Mp3Read r = Read(Mp3(1000));
    EXPECT_TRUE(r.read);
    EXPECT_FALSE(r.hasTag);
    EXPECT_EQ(r.tag.Title, QString(30, u' '));
    EXPECT_EQ(r.tag.Comment, QString(29, u' '));
    EXPECT_EQ(r.tag.Track, QString(QChar(32)));
    EXPECT_EQ(r.tag.Genre, QString(QChar(80)));
}

TEST(Id3v1, FirstTagTextInAnyCaseStartsTheTag)
{
    // A lower-case "tag" counts.
    QByteArray lower = Tag("Lower");
    lower[0] = 't', lower[1] = 'a', lower[2] = 'g';
    EXPECT_EQ(Read(Mp3(600, lower)).tag.Title.trimmed(), "Lower");

    // A stray "Tag" in the audio before the real tag is found first and
    // shifts the fields; fields past the end are filled with blanks.
    QByteArray file = Mp3(600, Tag("Real"));
    file.replace(600 - 128 - 10, 3, "Tag");
    Mp3Read r = Read(file);
    ASSERT_TRUE(r.hasTag);
    EXPECT_EQ(r.tag.Title, QString::fromLatin1(file.mid(462 + 3, 30)));
    EXPECT_EQ(r.tag.Artist, QString::fromLatin1(file.mid(462 + 33, 30)));

    // Near the very end: the fields run off the text and are blank-filled.
    QByteArray end = Mp3(600);
    end.replace(590, 3, "tAg");
    Mp3Read tail = Read(end);
    ASSERT_TRUE(tail.hasTag);
    EXPECT_EQ(tail.tag.Title.size(), 30);
    EXPECT_EQ(tail.tag.Artist, QString(30, u' '));
    EXPECT_EQ(tail.tag.Genre, " ");
}

TEST(Id3v1, TagBytesAreLatin1)
{
    Mp3Read r = Read(Mp3(400, Tag("Caf\xE9 \xFC")));
    EXPECT_EQ(r.tag.Title.trimmed(), QString::fromUtf8("Café ü"));
}
