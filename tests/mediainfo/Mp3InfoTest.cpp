/*
 * Checks ReadMp3Info and GetBitsText on byte arrays held in memory, with no player or disk file
 * involved. Fixtures build a header, filler and an optional trailing tag; Read passes them through
 * a buffer and hands back the parsed result. The tests then cover the header lookup, the smallest
 * readable size, the tag at the end of the file, and the search for audio behind a leading ID3v2
 * tag.
 */
#include "Mp3Fixtures.h"
#include "mediainfo/Mp3Info.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace tonvik;
using namespace tonvik::fixtures;

namespace {

Mp3Read Read(const QByteArray& bytes)
{
    // QBuffer works on the array it is given and does not own it, so the copy is declared first
    // and outlives the buffer.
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
    // Worked through for FFFB9044: the third byte 0x90 has 9 in its upper four bits, which selects
    // 128, and 0 in bits 2 to 3, which selects 44. The top two bits of 0x44 are 01, which selects
    // jstereo.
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
    // Arguments are the byte, first bit, last bit, cell width and table. Bits 4 to 7 of 0x9F give
    // 9, so the text is cell 9 of a table with four-character cells, with its padding trimmed.
    EXPECT_EQ(GetBitsText(0x9F, 4, 7, 4, QLatin1String(BitRateTable)), "128");
    EXPECT_EQ(GetBitsText(0x0C, 2, 3, 3, QLatin1String(FreqTable)), "??");
    EXPECT_EQ(GetBitsText(0xFF, 6, 7, 8, QLatin1String(ModeTable)), "mono");
    EXPECT_EQ(GetBitsText(0xFF, 0, 7, 4, QLatin1String(BitRateTable)), "");    // far beyond the end
    EXPECT_EQ(GetBitsText(0xFF, 5, 4, 4, QLatin1String(BitRateTable)), "144"); // empty bit range: index 0
}

TEST(Mp3Header, FileOf256BytesIsReadOneOf255IsNot)
{
    EXPECT_TRUE(Read(Mp3(256)).read);
    // The tag itself is complete, but one byte below the minimum nothing is parsed, neither header
    // nor tag, and the record stays blank.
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
    // The comment is 29 characters: 28 of text plus the zero byte that marks a track number after
    // it.
    EXPECT_EQ(r.tag.Comment, "note" + QString(24, u' ') + QChar(0));
    EXPECT_EQ(r.tag.Track, QString(QChar(7)));
    EXPECT_EQ(r.tag.Genre, QString(QChar(1)));

    // Zero-filled fields must come back with their zeros, not as blanks or cut short; cutting at a
    // zero is left to the code that fills the boxes.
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

TEST(Id3v1, OnlyTheLast128BytesBeginningWithTAGAreTheTag)
{
    // The usual APEv2 + ID3v1 layout: "APETAGEX" holds a "TAG" before the real one.
    QByteArray apeFooter = "APETAGEX" + QByteArray::fromHex("D0070000") + QByteArray(20, '\0');
    // The 32-byte footer sits right before the 128-byte tag, so its inner "TAG" starts at 843 and
    // the real one at 872. A search that stopped at the first match would read the wrong bytes.
    QByteArray ape = Mp3(1000, apeFooter + Tag("Real", "Band", "Songs", 4, 2));

    QByteArray strayBefore = Mp3(600, Tag("Real", "Band", "Songs", 4, 2));
    strayBefore.replace(600 - 128 - 10, 3, "Tag");

    QByteArray lower = Tag("Lower");
    lower[0] = 't', lower[1] = 'a', lower[2] = 'g';

    // In a 600-byte file a tag can start only at 472. This case puts the letters after that point,
    // at 590, and the next one before it, at 400.
    QByteArray strayNearEnd = Mp3(600);
    strayNearEnd.replace(590, 3, "TAG");
    QByteArray strayInLast256 = Mp3(600);
    strayInLast256.replace(400, 3, "TAG");

    struct Case {
        const char* name;
        QByteArray file;
        bool tagged;
    } cases[] = {
        {"ape+id3v1", ape, true},
        {"stray Tag before the tag", strayBefore, true},
        {"lower-case tag", Mp3(600, lower), false},
        {"TAG in the last 128 bytes, not at their start", strayNearEnd, false},
        {"TAG earlier in the last 256 bytes", strayInLast256, false},
    };
    for (const Case& k : cases) {
        Mp3Read r = Read(k.file);
        EXPECT_EQ(r.hasTag, k.tagged) << k.name;
        if (!k.tagged) {
            EXPECT_EQ(r.tag.Title, QString(30, u' ')) << k.name;
            continue;
        }
        EXPECT_EQ(r.tag.Title.trimmed(), "Real") << k.name;
        EXPECT_EQ(r.tag.Artist.trimmed(), "Band") << k.name;
        EXPECT_EQ(r.tag.Album.trimmed(), "Songs") << k.name;
        EXPECT_EQ(r.tag.Track, QString(QChar(4))) << k.name;
        EXPECT_EQ(r.tag.Genre, QString(QChar(2))) << k.name;
    }
}

namespace {

// An ID3v2 tag of `body` bytes (sync-safe size), optionally with a footer.
QByteArray Id3v2(int body, bool footer = false)
{
    QByteArray h = "ID3";
    h += char(4);
    h += char(0);
    h += char(footer ? 0x10 : 0);
    // Seven bits go in each size byte, highest first: 2000 becomes 00 00 0F 50. The size counts
    // the body alone, so a footer adds ten bytes that it does not include.
    for (int shift : {21, 14, 7, 0})
        h += char((body >> shift) & 0x7F);
    h += QByteArray(body, '\0');
    if (footer)
        h += "3DI" + h.mid(3, 7);
    return h;
}

// `n` frames of MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, joint stereo: 417 bytes each.
QByteArray Frames(int n)
{
    // The length follows from 144 * 128000 / 44100, rounded down to 417: four header bytes and 413
    // of filler. Each header therefore lies exactly where the one before it says the next frame
    // begins.
    QByteArray f = QByteArray::fromHex("FFFB9044") + QByteArray(413, char(0x55));
    return f.repeated(n);
}

} // namespace

// The false sync claims 320 kbit/s at 48 kHz, a frame of 960 bytes, and that distance ends inside
// filler. When the search fails, the first four bytes are used as they are: in "ID3" and 04, the
// byte 0x33 selects 48 and 44, and 04 selects stereo.
TEST(Mp3Header, FirstGoodFrameAfterAnId3v2TagIsRead)
{
    // A false sync in the junk before the audio: no good frame follows it.
    QByteArray junk = QByteArray::fromHex("FFFBE400") + QByteArray(60, 'j');
    struct Case {
        const char* name;
        QByteArray file;
        const char *rate, *freq, *mode;
    } cases[] = {
        {"id3v2", Id3v2(2000) + Frames(3), "128", "44", "jstereo"},
        {"id3v2 with footer", Id3v2(300, true) + Frames(3), "128", "44", "jstereo"},
        {"false sync before the frames", Id3v2(100) + junk + Frames(3), "128", "44", "jstereo"},
        {"no frames: first four bytes", Id3v2(500) + QByteArray(500, 'x'), "48", "44", "stereo"},
        {"tag size past the end", QByteArray("ID3\x04\0\0\x7F\x7F\x7F\x7F", 10) + Frames(2), "48", "44", "stereo"},
    };
    for (const Case& k : cases) {
        Mp3Read r = Read(k.file);
        ASSERT_TRUE(r.read) << k.name;
        EXPECT_EQ(r.bitRate, QString::fromLatin1(k.rate)) << k.name;
        EXPECT_EQ(r.freq, QString::fromLatin1(k.freq)) << k.name;
        EXPECT_EQ(r.mode, QString::fromLatin1(k.mode)) << k.name;
    }
}

TEST(Id3v1, TagBytesAreLatin1)
{
    // E9 and FC are single Latin-1 letters and would not decode as UTF-8.
    Mp3Read r = Read(Mp3(400, Tag("Caf\xE9 \xFC")));
    EXPECT_EQ(r.tag.Title.trimmed(), QString::fromUtf8("Café ü"));
}
