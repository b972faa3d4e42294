/*
 * Checks how bytes become text, how text is cut into lines and how it is turned into Latin-1.
 */
#include "common/TextCodec.h"

#include <gtest/gtest.h>

using namespace tonvik;

TEST(TextCodec, ReadsUtf8WhenValidElseWindows1252)
{
    // The byte order mark is dropped.
    EXPECT_EQ(decodeText("\xEF\xBB\xBFna\xC3\xAFve"), QString::fromUtf8("na\xC3\xAFve"));
    // E9 before a space is not valid UTF-8, so Windows-1252 applies, where 80 is the euro sign.
    EXPECT_EQ(decodeText("caf\xE9 \x80"), QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_EQ(decodeText("plain"), "plain");
}

TEST(TextCodec, SplitsEveryKindOfLineEnd)
{
    EXPECT_EQ(splitLines("a\r\nb\nc\rd"), QStringList({"a", "b", "c", "d"}));
    // An empty line inside is kept, but a final line end adds none.
    EXPECT_EQ(splitLines("a\n\nb\n"), QStringList({"a", "", "b"}));
    EXPECT_TRUE(splitLines("").isEmpty());
}

TEST(TextCodec, Latin1FieldsReplaceWhatTheyCannotHold)
{
    EXPECT_EQ(toLatin1Lossy(QString::fromUtf8("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC")), QByteArray("\xE9t\xE9 ?"));
}

TEST(TextCodec, EachLineIsDecodedOnItsOwn)
{
    // One Windows-1252 line among UTF-8 lines, with every kind of line end.
    const QByteArray mixed = "Path=\"/home/u/M\xC3\xBCsik\"\r\nName=caf\xE9\nOther=\xE2\x82\xAC\r";
    EXPECT_EQ(decodeText(mixed),
              QString::fromUtf8("Path=\"/home/u/M\xC3\xBCsik\"\r\nName=caf\xC3\xA9\nOther=\xE2\x82\xAC\r"));
}
