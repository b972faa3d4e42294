/*
 * Checks the helpers that turn text into numbers and numbers into text. Each test calls plain
 * functions with fixed values and shares no state with the others, so a new case is just another
 * line in a table.
 */
#include "common/NumberText.h"

#include <gtest/gtest.h>

using namespace tonvik;

TEST(NumberText, ValReadsTheLeadingNumberLikeTheDesign)
{
    // Blanks are skipped even between digits, and D counts as an exponent like E. An exponent
    // without digits is dropped, so "1e" is 1. &HFFFF is read as a signed 16-bit value and gives
    // -1.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},      {"abc", 0},       {"  42", 42},    {"1 2 3", 123}, {"12abc", 12},
        {"-7", -7},   {"3.5x", 3.5},    {"1E3", 1000},   {"2D2", 200},   {"1e", 1},
        {"&H1F", 31}, {"&HFFFF", -1},   {"&O17", 15},    {"&Hzz", 0},    {"1234.6", 1234.6},
        {".5", 0.5},  {"01 - Song", 1}, {"00 Intro", 0}, {"1999", 1999}, {"- 3", -3},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(NumberText, RoundingIsHalfToEvenAndClampedToTheIntegerForm)
{
    // A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Values too large stop at
    // the type's limit instead of wrapping, and NaN gives 0.
    EXPECT_EQ(roundToInt16(2.5), 2);
    EXPECT_EQ(roundToInt16(3.5), 4);
    EXPECT_EQ(roundToInt16(-2.5), -2);
    EXPECT_EQ(roundToInt32(1234.6), 1235);
    EXPECT_EQ(roundToInt16(1e9), 32767);
    EXPECT_EQ(roundToInt16(-1e9), -32768);
    EXPECT_EQ(roundToInt32(1e12), 2147483647);
    EXPECT_EQ(roundToInt16(std::nan("")), 0);
}

TEST(NumberText, FormatsTheDisplayPatterns)
{
    // A 0 in the pattern pads and a # does not, so 0 with "###" is empty. Longer numbers keep
    // their digits, and the minus sign does not count towards the width.
    struct Case {
        double v;
        const char* pattern;
        const char* text;
    } cases[] = {
        {5, "00", "05"},
        {123, "00", "123"},
        {0, "###", ""},
        {89.8, "###", "90"},
        {44.1, "000.0", "044.1"},
        {44, "000.0", "044.0"},
        {1.2345, "000.000", "001.235"},
        {7, "000", "007"},
        {-5, "00", "-05"},
        {150, "###", "150"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.v, QLatin1String(c.pattern)), QLatin1String(c.text)) << c.v << " " << c.pattern;
}

TEST(NumberText, TrimsBlanksOnlyAndWritesNumbersWithTheSignPosition)
{
    // Only spaces are cut: the last one goes, then the tab stops the trimming.
    EXPECT_EQ(trimBlanks(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
    EXPECT_EQ(signedNumberText(40), QStringLiteral(" 40"));
    EXPECT_EQ(signedNumberText(-3), QStringLiteral("-3"));
    // Positions count from 1, and a length past the end is cut short.
    EXPECT_EQ(midText(QStringLiteral("abc"), 3, 5), QStringLiteral("c"));
    EXPECT_EQ(midText(QStringLiteral("abc"), 9, 1), QString());
}
