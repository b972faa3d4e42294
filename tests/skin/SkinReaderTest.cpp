/*
 * Feeds short skin texts to the reader and the parser and compares what comes back, from single
 * fields up to whole records. The lowest tests drive SkinReader directly, mixing reads by field,
 * by rest of line and by number, because each read starts where the last one stopped. The parser
 * tests build on that position: a field which one record leaves unread becomes the key of the
 * next. Where a skin has its opening lines, readHeader comes first, then readHead, then repeated
 * next calls until one returns false.
 */
#include "skin/SkinParser.h"

#include <gtest/gtest.h>

using namespace tonvik;

namespace {

struct FieldCase {
    const char* text;
    std::vector<QString> fields; // field reads in order
};

// Every record the parser hands out, as "key:field|field|...", with "!" when
// its fields were left unread.
QStringList records(SkinParser& p)
{
    QStringList out;
    // The same record is passed to each call, so next must drop the old fields: in the element
    // list below, X1 has fourteen fields and the O after it must show just three.
    SkinRecord r;
    while (p.next(r)) {
        QStringList f;
        for (const QString& s : r.f)
            f << s;
        out << r.key + (r.fieldsRead ? QString() : QStringLiteral("!")) + u':' + f.join(u'|');
    }
    return out;
}

} // namespace

TEST(SkinReader, FieldReadsSplitAtCommasAndLineEndsAndKeepQuotedText)
{
    const FieldCase cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}}, // CR LF, LF and a lone CR
        {"  a  \r\n\r\n   b", {"a", "b"}},      // blanks and empty lines before a field
        {"a,,b", {"a", "", "b"}},               // an empty field
        {"a,\r\nb", {"a", "", "b"}},            // a comma ending its line
        {",\r\n0", {"", "", "0"}},              // the "," pictures line
        {"a, \r\n\r\nb", {"a", "", "b"}},
        {"\"Play, pause\",x", {"Play, pause", "x"}}, // commas inside quotes
        {"\"quoted\" tail,x", {"quoted", "x"}},      // after the closing quote up to the comma
        {"Play, pause", {"Play", "pause"}},          // unquoted: the part after the comma is next
        {"\"open", {"open"}},                        // unclosed quote runs to the end
    };
    // The number of expected fields matters as much as their text. After exactly that many reads
    // the reader is at the end but not past it; one more read returns an empty string and sets
    // pastEnd. Since a null QString equals an empty one, only pastEnd tells a real empty field, as
    // in "a,,b", from a missing one.
    for (const FieldCase& c : cases) {
        SkinReader rd{QString::fromLatin1(c.text)};
        for (const QString& want : c.fields)
            EXPECT_EQ(rd.field(), want) << c.text;
        EXPECT_TRUE(rd.atEnd()) << c.text;
        EXPECT_FALSE(rd.pastEnd()) << c.text;
        EXPECT_EQ(rd.field(), QString());
        EXPECT_TRUE(rd.pastEnd());
    }
}

TEST(SkinReader, RestOfLineTakesTheWholeNextLineAfterAFieldThatEndedItsLine)
{
    // The first field ends at a line break, so restOfLine has nothing left on that line and
    // returns the next one whole. After "k2" a comma was consumed, so it returns the remainder of
    // the same line. Quotes and commas stay in the text, unlike in field().
    SkinReader rd{QStringLiteral("key\r\n\"all\", of, this\r\nk2,rest, \"kept\"\nlast")};
    EXPECT_EQ(rd.field(), u"key");
    EXPECT_EQ(rd.restOfLine(), u"\"all\", of, this");
    EXPECT_EQ(rd.field(), u"k2");
    EXPECT_EQ(rd.restOfLine(), u"rest, \"kept\"");
    EXPECT_EQ(rd.restOfLine(), u"last");
    EXPECT_FALSE(rd.pastEnd());
    EXPECT_EQ(rd.restOfLine(), QString());
    EXPECT_TRUE(rd.pastEnd());
}

TEST(SkinReader, NumbersRoundHalvesToEvenAndClampToTheirWidth)
{
    // The two halves tell the rounding apart: 7.5 goes up to 8 and 6.5 down to 6. Empty or
    // non-numeric text gives 0, "12x" gives its leading 12, and 1e400, too large for a double,
    // still clamps to 32767 instead of wrapping.
    SkinReader rd{QStringLiteral("7.5,6.5,-3,,abc,99999,-99999,1e400,12x")};
    const int16_t want[] = {8, 6, -3, 0, 0, 32767, -32768, 32767, 12};
    for (int16_t w : want)
        EXPECT_EQ(rd.num16(), w);
    // The 32-bit read keeps 99999, which num16 had to cut, and clamps only at its own limit.
    SkinReader big{QStringLiteral("99999,1e400")};
    EXPECT_EQ(big.num(), 99999);
    EXPECT_EQ(big.num(), 2147483647);
}

TEST(SkinReader, RecordNumberIsTheLongestNumberAfterTheKind)
{
    const std::pair<const char*, int> cases[] = {
        {"B", 0}, {"B7.5", 8}, {"B6.5", 6}, {"B 12", 12}, {"B12abc", 12}, {"Bx", 0}, {"B-4", -4}, {"B99999", 32767},
    };
    for (auto [key, n] : cases)
        EXPECT_EQ(recordNumber(QString::fromLatin1(key)), n) << key;
}

TEST(SkinReader, HeaderWithoutCommaTakesTheSecondLineAsDescription)
{
    // With no comma in line one, readHeader uses up that whole line, so the description is the
    // next full line, comma included. The three size lines fill sizes in reading order, which puts
    // the last 40 at index 5.
    SkinParser p{QStringLiteral("Tonvik Skin\r\nMy skin, v2\r\n300,120\r\n300,300\r\n300,40\r\n"
                                "main.bmp,res.bmp\r\n1,5,10,20,30,0,0,0\r\nE\r\n")};
    EXPECT_EQ(p.readHeader(), u"Tonvik Skin");
    SkinHead h;
    p.readHead(h);
    EXPECT_EQ(h.info, u"My skin, v2");
    EXPECT_EQ(h.sizes[0], 300);
    EXPECT_EQ(h.sizes[5], 40);
    EXPECT_EQ(h.main, u"main.bmp");
    EXPECT_EQ(h.res, u"res.bmp");
    EXPECT_EQ(h.hoverStyle, 1);
    EXPECT_EQ(h.placement, 5);
    EXPECT_EQ(h.b, 30);
    EXPECT_TRUE(records(p).isEmpty());

    SkinParser withComma{QStringLiteral("Tonvik Skin, My skin\r\n1,2,3,4,5,6\r\n*,/skins/other/\r\n"
                                        "\"Other skin (*.bmp)|*.bmp\",main.bmp\r\n0,0,0,0,0,0,0,0\r\n")};
    // The description keeps its leading blank because the rest of a line is not trimmed. The head
    // still holds the first skin's values, so placement must really be overwritten, from 5 to 0.
    withComma.readHeader();
    withComma.readHead(h);
    EXPECT_EQ(h.info, u" My skin");
    EXPECT_EQ(h.importFilter, u"Other skin (*.bmp)|*.bmp");
    EXPECT_EQ(h.importFile, u"main.bmp");
    EXPECT_EQ(h.placement, 0);
}

// Fields that no record claims are tried as keys and dropped when they match no kind: "pause"
// after an unquoted tip, or "pic.bmp" after R3. The dropped text can have effects: "End.bmp"
// begins with E and stops the parser. In the comment case, ";comment ending its key" has already
// used up its line, so the rest that is skipped is the following C1 line, and only the "/" record
// comes out.
TEST(SkinReader, RecordsReadTheirFieldCountsAndStrayFieldsAreReadAsKeys)
{
    struct Case {
        const char* name;
        const char* text;
        QStringList want;
    } cases[] = {
        {"button with quoted tip", "B1,10,20,30,40,0,0,P,\"Play, pause\"\r\nE", {"B1:10|20|30|40|0|0|P|Play, pause"}},
        {"unquoted comma in a tip makes a key", "B1,1,2,3,4,0,0,P,Play, pause\r\nE", {"B1:1|2|3|4|0|0|P|Play"}},
        {"lower-case b is no kind: its fields are keys",
         "b1,1,2,3,4,0,0,Q,tip\r\nC1,1,2,3,4,cover\r\n",
         {"C1:1|2|3|4|cover"}},
        {"K above 20 leaves its link as the next key",
         "K21,1,2,3,4,0,0,A,tip,http://x\r\nC1,1,2,3,4,t",
         {"K21!:1|2|3|4|0|0|A|tip", "C1:1|2|3|4|t"}},
        {"K up to 20 reads its link", "K3,1,2,3,4,0,0,A,tip,other.skin", {"K3:1|2|3|4|0|0|A|tip|other.skin"}},
        {"canvas above 2 leaves its fields as keys",
         "R3,pic.bmp\r\nW5,10,10\r\nZ9,1,1,1,1,1,1\r\nU",
         {"R3!:", "W5!:", "Z9!:", "U:"}},
        {"a file name beginning with E ends the records", "R3,End.bmp\r\nC1,1,2,3,4,t", {"R3!:"}},
        {"info line and comments",
         ";,a comment\r\n/,second line\r\n;comment ending its key\r\nC1,1,2,3,4,t\r\n",
         {"/:second line"}},
        {"any key beginning with E ends", "C1,1,2,3,4,t\r\nEnd\r\nC1,5,6,7,8,u", {"C1:1|2|3|4|t"}},
        {"a kind letter alone is number 0", "B,1,2,3,4,0,0,k,t", {"B:1|2|3|4|0|0|k|t"}},
        {"every element kind",
         "L2,1,2,3,4,5,6,7,8,Arial:b,tip\r\nD1,1,2,3,4,5,6,7,8,9,0,tip\r\n"
         "S1,1,2,3,4,5,6,7,8,tip\r\nI1,1,2,3,4,5,6,7,2,tip\r\n"
         "X1,1,2,3,4,5,6,7,8,9,10,8,Arial,tip\r\nO,255,0,255\r\n",
         {"L2:1|2|3|4|5|6|7|8|Arial:b|tip", "D1:1|2|3|4|5|6|7|8|9|0|tip", "S1:1|2|3|4|5|6|7|8|tip",
          "I1:1|2|3|4|5|6|7|2|tip", "X1:1|2|3|4|5|6|7|8|9|10|8|Arial|tip", "O:255|0|255"}},
    };
    for (const Case& c : cases) {
        SkinParser p{QString::fromLatin1(c.text)};
        EXPECT_EQ(records(p), c.want) << c.name;
    }
}

TEST(SkinReader, SkipIfSkipsToItsLabelWhenTheFoundFlagMatches)
{
    // Before any R record the found flag is 0, so "?0" skips.
    SkinParser p{QStringLiteral("?0,missing\r\nC1,1,1,1,1,skipped\r\n:other\r\nC1,2,2,2,2,skipped\r\n"
                                ":missing\r\nC1,3,3,3,3,shown\r\n?1,never\r\nC1,4,4,4,4,shown\r\n")};
    // "?0" passes over ":other" and stops at ":missing", so the third C1 is the first one
    // returned. "?1" does not match the flag, still 0, so reading goes straight on.
    EXPECT_EQ(records(p), (QStringList{"C1:3|3|3|3|shown", "C1:4|4|4|4|shown"}));

    // The loader sets the flag after each R record.
    SkinParser q{QStringLiteral("R0,pic.bmp\r\n?1,Found\r\nC1,1,1,1,1,a\r\n:Found\r\nC1,2,2,2,2,b\r\n")};
    SkinRecord r;
    ASSERT_TRUE(q.next(r));
    EXPECT_EQ(r.key, u"R0");
    // The condition is evaluated inside the following next call, so the flag has to be set between
    // the two calls. Set later, the record ending in "a" would be returned.
    q.found = 1;
    ASSERT_TRUE(q.next(r));
    EXPECT_EQ(r.str(4), u"b");

    // Label names compare exactly; a field beginning with E ends the file even while skipping.
    SkinParser s{QStringLiteral("?0,Lbl\r\n:lbl\r\nC1,1,1,1,1,a,Exit\r\n:Lbl\r\nC1,2,2,2,2,b\r\n")};
    EXPECT_TRUE(records(s).isEmpty());
}

TEST(SkinReader, PointsBeyondTheDeclaredNumberLeaveTheirFieldAsTheNextKey)
{
    // P records are collected in the outline and not handed out by next. N2 allows two points, so
    // P5 takes no second coordinate and its "C1" is read as a key, which starts a normal record.
    SkinParser p{QStringLiteral("N2\r\nP1,2\r\nP3,4\r\nP5,C1,1,2,3,4,t\r\n")};
    EXPECT_EQ(records(p), (QStringList{"C1:1|2|3|4|t"}));
    EXPECT_EQ(p.outline().declared, 2);
    EXPECT_EQ(p.outline().received, 2);
    EXPECT_EQ(p.outline().rgnPts[1], QPoint(3, 4));

    SkinParser m{QStringLiteral("M8,2,4,4\r\nP0,0\r\n")};
    EXPECT_TRUE(records(m).isEmpty());
    EXPECT_TRUE(m.outline().several);
    EXPECT_EQ(m.outline().rgnCounts, (std::vector<int32_t>{4, 4}));
    // M8 announces two groups of four points, but only one point follows, so the outline stays
    // incomplete.
    EXPECT_FALSE(m.outline().complete());
}

TEST(SkinReader, RecordCutOffByTheEndOfTheFileIsMarked)
{
    // B5 has two fields where a B record takes eight. next still returns true for it with the mark
    // set, and reports the end only on the following call.
    SkinParser p{QStringLiteral("C1,1,2,3,4,t\r\nB5,10,10")};
    SkinRecord r;
    ASSERT_TRUE(p.next(r));
    EXPECT_FALSE(r.truncated);
    ASSERT_TRUE(p.next(r));
    EXPECT_EQ(r.key, u"B5");
    EXPECT_TRUE(r.truncated);
    EXPECT_FALSE(p.next(r));
}

TEST(SkinReader, BytesAreDecodedAsUtf8OrWindows1252)
{
    // The three leading bytes are the UTF-8 byte order mark and must not end up in the first
    // field. A hex escape in C++ takes in every hex digit that follows, so text placed straight
    // after one must not start with a digit or a letter from A to F.
    SkinReader utf8{QByteArray("\xEF\xBB\xBFTonvik Skin,Caf\xC3\xA9")};
    EXPECT_EQ(utf8.field(), u"Tonvik Skin");
    EXPECT_EQ(utf8.restOfLine(), QStringLiteral("Caf\u00E9"));
    // A lone 0x93 is not valid UTF-8, so these bytes are decoded as Windows-1252, where 0x93 and
    // 0x94 are the curly quotes.
    SkinReader cp{QByteArray("x,\x93quoted\x94 caf\xE9")};
    cp.field();
    EXPECT_EQ(cp.restOfLine(), QStringLiteral("\u201Cquoted\u201D caf\u00E9"));
}
