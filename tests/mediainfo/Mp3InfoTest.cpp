/*
 * Feeds byte arrays held in memory to readMp3Info and checks the result: whether the file was
 * read, the header texts, whether a tag was found and the tag record. The inputs come from the
 * shared fixtures or, for files that open with an ID3v2 tag, from id3v2() and frames() below. No
 * player or disk file is involved, so a failure here points at the parser itself.
 */
#include "Mp3Fixtures.h"
#include "mediainfo/Mp3Info.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace tonvik;
using namespace tonvik::fixtures;

namespace {

Mp3Read read(const QByteArray& bytes)
{
    // QBuffer works on a byte array it is given by pointer and does not own. The copy is declared
    // first so that it outlives the buffer.
    QByteArray copy = bytes;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    return readMp3Info(buf);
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
    // The third header byte gives rate and frequency, the fourth the mode. For FFFB9044, the high
    // four bits of 90 are 9, which selects 128, bits 2 and 3 are 0, which selects 44, and the top
    // two bits of the last 44 are 01, which selects jstereo.
    for (const Case& k : cases) {
        Mp3Read r = read(mp3Bytes(300, {}, QByteArray::fromHex(k.hex)));
        ASSERT_TRUE(r.read) << k.hex;
        EXPECT_EQ(r.bitRate, QString::fromLatin1(k.rate)) << k.hex;
        EXPECT_EQ(r.freq, QString::fromLatin1(k.freq)) << k.hex;
        EXPECT_EQ(r.mode, QString::fromLatin1(k.mode)) << k.hex;
    }
}

TEST(Mp3Header, GetBitsTextTrimsCellAndIgnoresBitsOutsideRange)
{
    // Bits 4 to 7 of 9F are 9 and the low F is ignored, so cell 9 of the four-character cells is
    // taken and its padding trimmed.
    EXPECT_EQ(getBitsText(0x9F, 4, 7, 4, QLatin1String(kBitRateTable)), "128");
    EXPECT_EQ(getBitsText(0x0C, 2, 3, 3, QLatin1String(kFreqTable)), "??");
    EXPECT_EQ(getBitsText(0xFF, 6, 7, 8, QLatin1String(kModeTable)), "mono");
    EXPECT_EQ(getBitsText(0xFF, 0, 7, 4, QLatin1String(kBitRateTable)), "");    // far beyond the end
    EXPECT_EQ(getBitsText(0xFF, 5, 4, 4, QLatin1String(kBitRateTable)), "144"); // empty bit range: index 0
}

TEST(Mp3Header, FileOf256BytesIsReadOneOf255IsNot)
{
    // The limit is checked from both sides. The 255-byte file does end in a tag, which shows that
    // a file too short to read is not searched for one.
    EXPECT_TRUE(read(mp3Bytes(256)).read);
    Mp3Read shorter = read(mp3Bytes(255, tag("Short")));
    EXPECT_FALSE(shorter.read);
    EXPECT_FALSE(shorter.hasTag);
    EXPECT_EQ(shorter.tag.title, QString(30, u' '));
}

TEST(Id3v1, TagFieldsAreFixedWidthAndKeepZeroBytes)
{
    Mp3Read r = read(mp3Bytes(1000, tag("Abcd", "Band", "Songs", 7, 1)));
    ASSERT_TRUE(r.hasTag);
    EXPECT_EQ(r.tag.title, "Abcd" + QString(26, u' '));
    EXPECT_EQ(r.tag.artist, "Band" + QString(26, u' '));
    EXPECT_EQ(r.tag.year, "1999");
    // The comment is 29 characters: 28 of text and the zero byte that stands before the track
    // number in an ID3v1.1 tag.
    EXPECT_EQ(r.tag.comment, "note" + QString(24, u' ') + QChar(0));
    EXPECT_EQ(r.tag.track, QString(QChar(7)));
    EXPECT_EQ(r.tag.genre, QString(QChar(1)));

    Mp3Read zeros = read(mp3Bytes(1000, tag("Abcd", "", "", 0, 0, '\0')));
    EXPECT_EQ(zeros.tag.title, "Abcd" + QString(26, QChar(0)));
}

TEST(Id3v1, FileWithoutTagKeepsResetRecord)
{
    Mp3Read r = read(mp3Bytes(1000));
    EXPECT_TRUE(r.read);
    EXPECT_FALSE(r.hasTag);
    // The reset record is not made of empty strings: the text fields are spaces at full width, the
    // track is character 32 and the genre character 80.
    EXPECT_EQ(r.tag.title, QString(30, u' '));
    EXPECT_EQ(r.tag.comment, QString(29, u' '));
    EXPECT_EQ(r.tag.track, QString(QChar(32)));
    EXPECT_EQ(r.tag.genre, QString(QChar(80)));
}

TEST(Id3v1, OnlyTheLast128BytesBeginningWithTAGAreTheTag)
{
    // The usual APEv2 + ID3v1 layout: "APETAGEX" holds a "TAG" before the real one.
    QByteArray apeFooter = "APETAGEX" + QByteArray::fromHex("D0070000") + QByteArray(20, '\0');
    // The footer is 32 bytes long, so its embedded "TAG" starts 157 bytes before the end of the
    // file, ahead of the real one at 128.
    QByteArray ape = mp3Bytes(1000, apeFooter + tag("Real", "Band", "Songs", 4, 2));

    QByteArray strayBefore = mp3Bytes(600, tag("Real", "Band", "Songs", 4, 2));
    // The real tag starts at 472 and the stray one at 462, in mixed case, so a search that ignores
    // case would stop too early.
    strayBefore.replace(600 - 128 - 10, 3, "Tag");

    QByteArray lower = tag("Lower");
    lower[0] = 't', lower[1] = 'a', lower[2] = 'g';

    QByteArray strayNearEnd = mp3Bytes(600);
    // In a file of 600 bytes the last 128 start at 472. Offset 590 lies inside them and offset 400
    // before them, so neither can be the start of a tag.
    strayNearEnd.replace(590, 3, "TAG");
    QByteArray strayInLast256 = mp3Bytes(600);
    strayInLast256.replace(400, 3, "TAG");

    struct Case {
        const char* name;
        QByteArray file;
        bool tagged;
    } cases[] = {
        {"ape+id3v1", ape, true},
        {"stray Tag before the tag", strayBefore, true},
        {"lower-case tag", mp3Bytes(600, lower), false},
        {"TAG in the last 128 bytes, not at their start", strayNearEnd, false},
        {"TAG earlier in the last 256 bytes", strayInLast256, false},
    };
    for (const Case& k : cases) {
        Mp3Read r = read(k.file);
        EXPECT_EQ(r.hasTag, k.tagged) << k.name;
        if (!k.tagged) {
            EXPECT_EQ(r.tag.title, QString(30, u' ')) << k.name;
            continue;
        }
        EXPECT_EQ(r.tag.title.trimmed(), "Real") << k.name;
        EXPECT_EQ(r.tag.artist.trimmed(), "Band") << k.name;
        EXPECT_EQ(r.tag.album.trimmed(), "Songs") << k.name;
        EXPECT_EQ(r.tag.track, QString(QChar(4))) << k.name;
        EXPECT_EQ(r.tag.genre, QString(QChar(2))) << k.name;
    }
}

namespace {

// An ID3v2 tag of `body` bytes (sync-safe size), optionally with a footer.
QByteArray id3v2(int body, bool footer = false)
{
    QByteArray h = "ID3";
    h += char(4);
    h += char(0);
    h += char(footer ? 0x10 : 0);
    // A sync-safe size holds seven bits in each of four bytes, highest first: 2000 becomes 0, 0,
    // 15, 80, as 15 * 128 + 80 = 2000. It counts the body alone, without the ten-byte header and
    // footer.
    for (int shift : {21, 14, 7, 0})
        h += char((body >> shift) & 0x7F);
    h += QByteArray(body, '\0');
    if (footer)
        h += "3DI" + h.mid(3, 7);
    return h;
}

// `n` frames of MPEG-1 Layer III, 128 kbit/s, 44.1 kHz, joint stereo: 417 bytes each.
QByteArray frames(int n)
{
    // A frame without padding has 144 * 128000 / 44100 = 417 whole bytes, here 4 of header and 413
    // of filler. The exact length matters, since the next header must stand where the first one
    // says.
    QByteArray f = QByteArray::fromHex("FFFB9044") + QByteArray(413, char(0x55));
    return f.repeated(n);
}

} // namespace

TEST(Mp3Header, FirstGoodFrameAfterAnId3v2TagIsRead)
{
    // A false sync in the junk before the audio: no good frame follows it.
    QByteArray junk = QByteArray::fromHex("FFFBE400") + QByteArray(60, 'j');
    struct Case {
        const char* name;
        QByteArray file;
        const char *rate, *freq, *mode;
    } cases[] = {
        {"id3v2", id3v2(2000) + frames(3), "128", "44", "jstereo"},
        {"id3v2 with footer", id3v2(300, true) + frames(3), "128", "44", "jstereo"},
        {"false sync before the frames", id3v2(100) + junk + frames(3), "128", "44", "jstereo"},
        {"no frames: first four bytes", id3v2(500) + QByteArray(500, 'x'), "48", "44", "stereo"},
        {"tag size past the end", QByteArray("ID3\x04\0\0\x7F\x7F\x7F\x7F", 10) + frames(2), "48", "44", "stereo"},
    };
    // The last two cases fall back to the start of the file, "ID3" and the version 4. The third
    // byte, '3', is hex 33: its high bits give index 3, so 48, and bits 2 and 3 give 44; the 04
    // after it gives stereo.
    for (const Case& k : cases) {
        Mp3Read r = read(k.file);
        ASSERT_TRUE(r.read) << k.name;
        EXPECT_EQ(r.bitRate, QString::fromLatin1(k.rate)) << k.name;
        EXPECT_EQ(r.freq, QString::fromLatin1(k.freq)) << k.name;
        EXPECT_EQ(r.mode, QString::fromLatin1(k.mode)) << k.name;
    }
}

TEST(Id3v1, TagBytesAreLatin1)
{
    // Each accented letter is one byte here, while the expected text is written in UTF-8, so
    // reading the tag as UTF-8 would fail this check.
    Mp3Read r = read(mp3Bytes(400, tag("Caf\xE9 \xFC")));
    EXPECT_EQ(r.tag.title.trimmed(), QString::fromUtf8("Café ü"));
}
