/*
 * Places a display on the face with a style and a kind, shows a number or text on it through
 * showDisplay, renders the face and turns the drawn cells back into characters. Style picks the
 * font, kind the number format or the count of cells, so placeDisplay has to come before
 * showDisplay. Later tests count Face::changed signals, let the binder repaint six displays at
 * once, and follow the paint events of a real window.
 */
#include "app/MainWindow.h"
#include "fakes/TestPlayer.h"
#include "skin/BitmapText.h"
#include "skin/FontStrip.h"

#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tonvik;
using namespace tonvik::testing;

namespace {

// c and text are references into t, so t has to stay declared first: members are initialised in
// order of declaration.
struct BitmapTextTest : ::testing::Test {
    fakes::TestPlayer t;
    Player& c = t.p();
    BitmapText& text = c.text();

    // Renders the face afresh and reads from the display's current corner, so the result is what
    // was painted, not what the display stores.
    QString digits(int n)
    {
        return digitText(readCells(render(c.face()), t.displayBox(tonvik::Display(n)).rect.topLeft()));
    }
    QString ascii(int n)
    {
        return asciiText(readCells(render(c.face()), t.displayBox(tonvik::Display(n)).rect.topLeft()));
    }
    std::vector<Cell> cells(int n)
    {
        return readCells(render(c.face()), t.displayBox(tonvik::Display(n)).rect.topLeft());
    }
};

// A negative kind asks for a whole number of at least that many cells: -3 pads 5 to "  5" and lets
// 1234 take four.
struct NumberCase {
    int16_t kind;
    double value;
    const char* shown;
};

TEST_F(BitmapTextTest, NumberKindsDrawTheirDigitsWithLeadingZerosBlanked)
{
    // Kind 0 shows seconds as minutes and seconds. Halves round to the even second: 59.5 goes up
    // to 60 and 60.5 down to 60, both " 1:00". Minutes do not turn into hours (360005 is 6000
    // minutes and 5 seconds), and negative times show zero. Kind 3 has one decimal; at 0 its
    // digits go blank but the point stays.
    const NumberCase cases[] = {
        {0, 65, " 1:05"},       {0, 5, " 0:05"},     {0, 600, "10:00"},   {0, 59.5, " 1:00"}, {0, 60.5, " 1:00"},
        {0, 360005, "6000:05"}, {0, -0.4, " 0:00"},  {0, -30, " 0:00"},   {-3, 128, "128"},   {-3, 5, "  5"},
        {-3, 0, "   "},         {-3, 1234, "1234"},  {-5, 1020, " 1020"}, {3, 44.1, " 44.1"}, {3, 44, " 44.0"},
        {3, 0, "   . "},        {4, 1.5, "  1.500"}, {8, 120.5, "120.5"},
    };
    for (const NumberCase& k : cases) {
        placeDisplay(c.face(), 2, 0, k.kind);
        text.showDisplay(2, k.value);
        EXPECT_EQ(digits(2), QString::fromLatin1(k.shown)) << "kind " << k.kind << " value " << k.value;
    }
}

TEST_F(BitmapTextTest, TextKindsInTheDigitFontShowOtherCharactersBlank)
{
    placeDisplay(c.face(), 6, 0, 8);
    text.showDisplay(6, QStringLiteral("10-02 a.m:"));
    EXPECT_EQ(digits(6), QStringLiteral("10 02  . :")); // the whole text, beyond the display's width
    placeDisplay(c.face(), 4, 0, 3, {4, 40});
    text.showDisplay(4, QStringLiteral("128")); // a numeric kind reads a text as its number
    EXPECT_EQ(digits(4), QStringLiteral("128.0"));
}

struct ClockCase {
    int16_t kind;
    QTime time;
    int16_t timeFmt;
    const char* shown;
    const char* lbl9;
};

TEST_F(BitmapTextTest, ClockKindsShowTheClockTimeAndPutTheDesignatorInLabel9)
{
    // With timeFmt 0 midnight and noon both show 12, told apart by AM and PM, and the hour's
    // leading zero goes blank; timeFmt 1 keeps it, as in "09:05".
    const ClockCase cases[] = {
        {1, QTime(9, 5), 1, "09:05", "  "},        {1, QTime(9, 5), 0, " 9:05", "AM"},
        {1, QTime(19, 5), 0, " 7:05", "PM"},       {1, QTime(0, 30), 0, "12:30", "AM"},
        {1, QTime(12, 0), 0, "12:00", "PM"},       {1, QTime(10, 0), 0, "10:00", "AM"},
        {2, QTime(21, 7, 9), 0, " 9:07:09", "PM"}, {2, QTime(21, 7, 9), 1, "21:07:09", ""},
        {2, QTime(0, 0, 0), 1, "00:00:00", ""},
    };
    for (const ClockCase& k : cases) {
        t.clock.current = QDateTime(QDate(2000, 3, 1), k.time);
        fakes::configOf(c).timeFmt = k.timeFmt;
        // A leftover mark: unless showDisplay writes the label, "x" stays and the check fails,
        // even where the expected text is blank or empty.
        c.face().setLabel(Label::AmPm, QStringLiteral("x"));
        placeDisplay(c.face(), 3, 0, k.kind);
        text.showDisplay(3, 0.0);
        EXPECT_EQ(digits(3), QString::fromLatin1(k.shown)) << k.time.toString().toStdString() << " fmt " << k.timeFmt;
        EXPECT_EQ(t.label(Label::AmPm), QString::fromLatin1(k.lbl9)) << k.time.toString().toStdString();
    }
}

TEST_F(BitmapTextTest, AsciiFontsDrawExactlyKindCellsPaddedWithBlanks)
{
    // Style 1 keeps the case, style 2 draws capitals. For a text, kind is the exact number of
    // cells: at 5, "abc" gets two blanks and "abcdefgh" is cut to "abcde". The zero in "07" stays,
    // unlike in the digit font, which blanks leading zeros.
    struct Case {
        int16_t style, kind;
        QString text, shown;
    } cases[] = {
        {1, 5, QStringLiteral("abc"), QStringLiteral("abc  ")},
        {2, 5, QStringLiteral("abc"), QStringLiteral("ABC  ")},
        {1, 5, QStringLiteral("abcdefgh"), QStringLiteral("abcde")},
        {2, 6, QStringLiteral("Zz~"), QStringLiteral("ZZ~   ")},
        {1, 6, QStringLiteral("\u00e9\t\u20ac ok"), QStringLiteral("e ? ok")},
        {1, -2, QStringLiteral("7"), QStringLiteral("07")}, // a number kind formats first
    };
    for (const Case& k : cases) {
        placeDisplay(c.face(), 6, k.style, k.kind);
        text.showDisplay(6, k.text);
        EXPECT_EQ(ascii(6), k.shown) << k.text.toStdString();
    }
    // With a time kind the ASCII fonts draw at most four cells; kind 0 draws none.
    t.displayBox(tonvik::Display::Title).visible = false;
    placeDisplay(c.face(), 1, 1, 0);
    text.showDisplay(1, 65.0);
    EXPECT_TRUE(t.displayBox(tonvik::Display::Time).cells.empty());
    // 44.1 is formatted with its leading zero as "044.1", and kind 3 leaves room for the first
    // three cells, "044".
    placeDisplay(c.face(), 1, 1, 3);
    text.showDisplay(1, 44.1);
    EXPECT_EQ(ascii(1), QStringLiteral("044"));
}

TEST_F(BitmapTextTest, NamesOutsideAsciiShowTheNearestLettersAndAPlaceholderWhereNoneIs)
{
    // The cut to kind cells comes after the replacement: the sharp s becomes "ss", which makes
    // seven letters, and kind 6 leaves "Strass". The note is a surrogate pair, two QChars, yet
    // must give a single "?".
    struct Case {
        int16_t style, kind;
        QString text, shown;
    } cases[] = {
        {1, 5, QStringLiteral("J\u00f3ga"), QStringLiteral("Joga ")},
        {2, 5, QStringLiteral("Bj\u00f6rk"), QStringLiteral("BJORK")},
        {1, 5, QStringLiteral("Jo\u0301ga"), QStringLiteral("Joga ")}, // a decomposed accent
        {1, 6, QStringLiteral("Stra\u00dfe"), QStringLiteral("Strass")},
        {1, 6, QStringLiteral("\u00c6ther"), QStringLiteral("AEther")},
        {1, 6, QStringLiteral("\u041c\u0438\u0440"), QStringLiteral("Mir   ")},
        {1, 5, QStringLiteral("a\U0001F3B5b"), QStringLiteral("a?b  ")}, // no letter for a note
    };
    for (const Case& k : cases) {
        placeDisplay(c.face(), 6, k.style, k.kind);
        text.showDisplay(6, k.text);
        EXPECT_EQ(ascii(6), k.shown) << k.text.toStdString();
    }
    // The compact font: the nearest capitals, its "?" cell where none exists.
    placeDisplay(c.face(), 6, 3, 5);
    text.showDisplay(6, QStringLiteral("\u00f3\u00df\u2603"));
    const std::vector<Cell> want{{0, 14, kCellW}, {0, 18, kCellW}, {0, 18, kCellW}, {2, 3, kCellW}, {0, 29, kCellW}};
    EXPECT_EQ(cells(6), want);
}

// Small and capital letters share cells, "@" shares the one of I, and the digits start row 1. A
// character such as "%" gets the blank cell (29, 0), which also pads short texts.
TEST_F(BitmapTextTest, CompactFontMapsCharactersToItsCells)
{
    // (column, row) of each character in the compact font.
    struct Case {
        QString text;
        std::vector<std::pair<int, int>> cells;
    } cases[] = {
        {QStringLiteral("I@%ab"), {{8, 0}, {8, 0}, {29, 0}, {0, 0}, {1, 0}}},
        {QStringLiteral("09?* "), {{0, 1}, {9, 1}, {3, 2}, {4, 2}, {29, 0}}},
        {QStringLiteral(":#\"z]"), {{12, 1}, {28, 1}, {27, 0}, {25, 0}, {23, 1}}},
        {QStringLiteral("(\\./="), {{13, 1}, {20, 1}, {26, 1}, {21, 1}, {27, 1}}},
        {QStringLiteral("-"), {{15, 1}, {29, 0}, {29, 0}, {29, 0}, {29, 0}}},
    };
    for (const Case& k : cases) {
        placeDisplay(c.face(), 6, 3, 5);
        text.showDisplay(6, k.text);
        std::vector<Cell> want;
        for (auto [col, row] : k.cells)
            want.push_back({row, col, kCellW});
        EXPECT_EQ(cells(6), want) << k.text.toStdString();
    }
}

TEST_F(BitmapTextTest, UnknownStyleAndHiddenDisplayDrawNothing)
{
    placeDisplay(c.face(), 6, 4, 8);
    text.showDisplay(6, QStringLiteral("hello"));
    EXPECT_TRUE(t.displayBox(tonvik::Display::Title).cells.empty());
    EXPECT_EQ(render(c.face()), c.face().mainPicture.convertToFormat(QImage::Format_ARGB32_Premultiplied));

    fakes::configOf(c).scrollName = 1;
    // The name has 11 characters for 4 cells and scrolling is on, so drawing it would move the
    // start on. That it stays 3 shows that a hidden display takes no scroll step.
    c.text().scrollFrom(3);
    placeDisplay(c.face(), 6, 1, 4);
    t.displayBox(tonvik::Display::Title).visible = false;
    QSignalSpy spy(&c.face(), &Face::changed);
    text.showDisplay(6, QStringLiteral("a long name"));
    EXPECT_TRUE(t.displayBox(tonvik::Display::Title).cells.empty());
    EXPECT_EQ(c.text().scrollStart(), 3);
    EXPECT_EQ(spy.count(), 0);
    text.showDisplay(7, 1.0); // outside the table: ignored
    text.showDisplay(-1, 1.0);
}

TEST_F(BitmapTextTest, LongNameScrollsOneCharacterPerCallAndWraps)
{
    fakes::configOf(c).scrollName = 1;
    c.text().scrollFrom(1);
    placeDisplay(c.face(), 6, 1, 8);
    const QString name = QStringLiteral("ABCDEFGHIJ");
    // Name and separator repeat every 15 characters, but the start runs from 1 to 14 and then back
    // to 1. At 14 the display shows two blanks and "ABCDEF"; the second round checks the wrap.
    const QString loop = name + QStringLiteral("  *  ") + name;
    for (int round = 0; round < 2; ++round)
        for (int start = 1; start <= 14; ++start) {
            text.showDisplay(6, name);
            EXPECT_EQ(ascii(6), loop.mid(start - 1, 8)) << "start " << start;
        }
    text.showDisplay(6, name);
    EXPECT_EQ(ascii(6), QStringLiteral("ABCDEFGH"));

    // The call above moved the start on from 1; a name that fits sets it back, so the next long
    // name begins at its first letter.
    text.showDisplay(6, QStringLiteral("SHORT"));
    EXPECT_EQ(c.text().scrollStart(), 1);
    EXPECT_EQ(ascii(6), QStringLiteral("SHORT   "));
    text.showDisplay(6, QStringLiteral("EIGHTCHR"));
    text.showDisplay(6, QStringLiteral("EIGHTCHR"));
    EXPECT_EQ(ascii(6), QStringLiteral("EIGHTCHR"));

    fakes::configOf(c).scrollName = 0;
    c.text().scrollFrom(5);
    text.showDisplay(6, name);
    EXPECT_EQ(ascii(6), QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(c.text().scrollStart(), 5);
}

TEST_F(BitmapTextTest, RedrawingTheSameCellsAsksForNoRepaint)
{
    placeDisplay(c.face(), 1, 0, 0);
    QSignalSpy spy(&c.face(), &Face::changed);
    // 65.0 and 65.2 both give " 1:05", so the second call changes no cell; 66.0 changes the last
    // digit.
    text.showDisplay(1, 65.0);
    text.showDisplay(1, 65.2);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<Face::Part>(), Face::Part::Display);
    EXPECT_EQ(spy[0][1].toInt(), 1);
    text.showDisplay(1, 66.0);
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(BitmapTextTest, RepaintDrawsEveryDisplayAndTheClockLabelInTheChosenFormat)
{
    t.clock.current = QDateTime(QDate(2000, 3, 1), QTime(19, 5, 30));
    fakes::configOf(c).timeFmt = 0;
    // The state is written directly, so repaint() itself has to fetch the values from playback for
    // displays 1, 2 and 6.
    fakes::stateOf(c.playback()).timeShown = 65;
    fakes::stateOf(c.playback()).current = 12;
    fakes::stateOf(c.playback()).songName = QStringLiteral("song");
    c.mediainfo().audioFacts(QStringLiteral(" 128"), QStringLiteral(" 44.1"), QString());
    placeDisplay(c.face(), 1, 0, 0, {0, 0});
    placeDisplay(c.face(), 2, 0, -3, {60, 0});
    placeDisplay(c.face(), 3, 0, 1, {120, 0});
    placeDisplay(c.face(), 4, 0, -3, {0, 20});
    placeDisplay(c.face(), 5, 0, 3, {60, 20});
    placeDisplay(c.face(), 6, 1, 5, {0, 40});
    c.binder().repaint();
    EXPECT_EQ(digits(1), QStringLiteral(" 1:05"));
    EXPECT_EQ(digits(2), QStringLiteral(" 12"));
    EXPECT_EQ(digits(3), QStringLiteral(" 7:05"));
    EXPECT_EQ(digits(4), QStringLiteral("128"));
    EXPECT_EQ(digits(5), QStringLiteral(" 44.1"));
    EXPECT_EQ(ascii(6), QStringLiteral("song "));
    EXPECT_EQ(t.label(Label::Clock), QStringLiteral("07:05 PM")) << "as the minute tick writes it";
    EXPECT_EQ(t.label(Label::AmPm), QStringLiteral("PM"));
    fakes::configOf(c).timeFmt = 1;
    c.binder().repaint();
    EXPECT_EQ(t.label(Label::Clock), QStringLiteral("19:05   "));
}

} // namespace

namespace {

// Collects the areas the window is asked to repaint.
struct PaintSpy : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region();
        // False passes the event on, so the window still paints while being watched.
        return false;
    }
};

TEST_F(BitmapTextTest, WindowRepaintsOnlyTheDisplayAndClearsCellsNoLongerDrawn)
{
    placeDisplay(c.face(), 2, 0, -3, {20, 20});
    c.face().winSize = c.face().mainPicture.size();
    MainWindow w(mainWindowParts(c));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    text.showDisplay(2, 1234.0);
    QCoreApplication::processEvents();
    EXPECT_EQ(digitText(readCells(w.grab().toImage(), {20, 20})), QStringLiteral("1234"));

    // Installed once "1234" has been painted, so it records the change to "128" alone.
    PaintSpy spy;
    w.installEventFilter(&spy);
    text.showDisplay(2, 128.0);
    QCoreApplication::processEvents();
    // The cell that "1234" used and "128" does not, three cell steps right of the corner. It must
    // be repainted although nothing is drawn there now, or the old 4 would stay visible.
    const QRect fourth(20 + 3 * (kCellW + kGap), 20, kCellW, kCellH);
    EXPECT_TRUE(spy.painted.contains(fourth));
    EXPECT_TRUE(QRegion(QRect(20, 20, 4 * (kCellW + kGap), kCellH)).contains(spy.painted.boundingRect()));
    QImage shown = w.grab().toImage();
    EXPECT_EQ(digitText(readCells(shown, {20, 20})), QStringLiteral("128"));
    EXPECT_EQ(shown.pixel(fourth.center()), kFaceColour);
}

} // namespace
