/*
 * Drives the skin loader through a fake player: a test writes control files and pictures to disk,
 * loads them by name, then reads the outcome from the player's Face, configuration, recorded
 * dialog messages and playback monitor. The fixture keeps one TestPlayer for the whole test, so
 * successive loads build on one another, and many tests rely on this to check what a later load
 * keeps, replaces or hides. Dialog answers must be queued before the call that asks; a question
 * without a queued answer counts as cancelled. Tests outside the fixture cover onScreen with plain
 * rectangles and the shipped skins from the source tree.
 */
#include "fakes/TestPlayer.h"
#include "skin/SkinLoader.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <random>

using namespace tonvik;

namespace {

// The loader appends the missing elements to this text, each with a space before it, as in " L51
// S6", so the expected message is this head plus the list.
const QString kMissingHead = QStringLiteral(
    "Error in skin file!\nThe skin file contains references to the following elements that do not exist!:\n");

// A control file with the usual fixed lines before `records`.
QByteArray skinText(const QByteArray& records, const QByteArray& pictures = "main.bmp,res.bmp",
                    const QByteArray& windowLine = "0,0,10,20,30,0,0,0",
                    const QByteArray& sizes = "300,120\r\n300,300\r\n300,40")
{
    // The order is fixed: title line, three window sizes, picture names, window line, records,
    // closing E. Records must bring their own line ends, or the E would run into the last one. An
    // argument may span several lines, which is how the import tests put a second line after the
    // picture names.
    return "Tonvik Skin, Test skin\r\n" + sizes + "\r\n" + pictures + "\r\n" + windowLine + "\r\n" + records + "E\r\n";
}

class SkinLoad : public ::testing::Test {
public:
    fakes::TestPlayer t;
    // These references point into `t`, so `t` has to stay declared before them: members are
    // initialised in the order of declaration.
    Player& c = t.p();
    SkinLoader& loader = t.p().skin();

    // A picture in the program folder; the resource picture gets a marked knob block.
    void picture(const QString& name, QSize size, QRgb colour, const char* format = nullptr)
    {
        // The format comes from the argument and not from the name's extension; without one the
        // bytes are BMP. Encoding into memory first lets the file go through t.write like the
        // control files.
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, format ? format : "BMP");
        t.write(name, bytes);
    }
    void pictures(const QString& folder = QString())
    {
        picture(folder + "main.bmp", {300, 120}, qRgb(50, 60, 70));
        QImage res(300, 120, QImage::Format_RGB32);
        res.fill(qRgb(200, 0, 0));
        // The green block covers x 200 to 205 and y 100 to 109, exactly the knob that a slider
        // record ending in 200,100,6,10 cuts out. A cut that is off by one pixel would bring in
        // red.
        for (int y = 100; y < 110; ++y)
            for (int x = 200; x < 206; ++x)
                res.setPixel(x, y, qRgb(0, 200, 0));
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        res.save(&buf, "BMP");
        t.write(folder + "res.bmp", bytes);
    }
    // Drops the loader's result; a test that needs to know whether the load was refused calls
    // loadSkin itself.
    void load(const QString& name, bool useSaved = false) { loader.loadSkin(name, useSaved); }
};

} // namespace

// One skin with a record of nearly each kind, checked field by field. The record number picks the
// element: B5 is Command::Preferences, B6 is SelectSkin, and K records count from button 100, so
// K1 is FirstSkinLink at 101.
TEST_F(SkinLoad, LoadPlacesEveryDeclaredElementAndFillsTheTables)
{
    pictures();
    t.write("full.skin", skinText("B5,10,20,30,15,0,0,P,\"Play, pause\"\r\n"
                                  "B6,50,20,30,15,100,80,,~Stop\r\n"
                                  "K1,80,20,10,10,0,0,S,Next skin,other.skin\r\n"
                                  "K0,90,20,10,10,0,0,,nothing,x\r\n"
                                  "L6,5,90,80,12,255,255,0,-9,DejaVu Sans:bu,~Date\r\n"
                                  "D1,100,50,0,0,9,13,3,0,1,0,Time\r\n"
                                  "D2,100,70,0,0,9,13,3,0,1,-5,Track\r\n"
                                  "S2,150,100,100,0,200,100,6,10,Volume\r\n"
                                  "I3,5,5,4,4,0,255,0,2,ignored\r\n"
                                  "X1,0,150,300,100,255,255,255,0,0,64,9,DejaVu Sans,~list\r\n"
                                  "C1,200,150,100,100,Cover\r\n"
                                  "C2,1,1,1,1,not placed\r\n"
                                  "/,second line\r\n"));
    // Set before the load so that the later check can tell a value the loader left alone from one
    // it reset.
    c.playback().setVolume(0.25f);
    load("full.skin");

    const Face& f = c.face();
    EXPECT_TRUE(t.dialogs.messages.isEmpty()) << t.dialogs.messages.join("|").toStdString();
    EXPECT_EQ(c.cfg().skin, t.path("full.skin"));
    // The space after the comma in the title line is kept, and the "/" record adds its text as a
    // further line.
    EXPECT_EQ(f.skinInfo, u" Test skin\nsecond line");
    // winSizes holds the header sizes times 15, so 300 becomes 4500, while winSize holds the size
    // in use without that factor.
    EXPECT_EQ(f.winSizes[1], QSize(300 * 15, 300 * 15));
    EXPECT_EQ(f.winSize, QSize(300, 120));
    EXPECT_EQ(f.background, qRgb(10, 20, 30));
    EXPECT_EQ(f.mainPicture.pixel(0, 0), qRgb(50, 60, 70));
    EXPECT_FALSE(f.hasShape);
    EXPECT_TRUE(c.playback().monitorRunning());

    EXPECT_TRUE(f.at(Command::Preferences).visible);
    EXPECT_EQ(f.at(Command::Preferences).rect, QRect(10, 20, 30, 15));
    EXPECT_EQ(f.at(Command::Preferences).tip, u"Play, pause");
    EXPECT_EQ(f.key(Command::Preferences), u'P');
    EXPECT_EQ(f.downAt(Command::Preferences), QPoint(10, 20)); // PX + PY = 0: same place
    EXPECT_EQ(f.at(Command::SelectSkin).tip, u"~Stop");        // buttons show the tip as written
    EXPECT_EQ(f.key(Command::SelectSkin), u' ');
    EXPECT_EQ(f.downAt(Command::SelectSkin), QPoint(100, 80));
    EXPECT_TRUE(f.at(Command::FirstSkinLink).visible);
    EXPECT_EQ(f.linkText[1], u"other.skin");
    EXPECT_TRUE(f.at(Command(100)).visible); // K0 places button 100
    EXPECT_EQ(f.linkText[0], u"x");

    const LabelElement& l = f.at(Label::Date);
    EXPECT_TRUE(l.visible);
    EXPECT_EQ(l.rect, QRect(5, 90, 80, 12));
    EXPECT_EQ(l.color, qRgb(255, 255, 0));
    EXPECT_EQ(l.fontName, u"DejaVu Sans");
    EXPECT_EQ(l.fontSize, 9);
    EXPECT_TRUE(l.bold && l.underline && !l.italic);
    // A leading "~" empties the tip of a label and of the playlist box, unlike a button, which
    // shows it as written.
    EXPECT_EQ(l.tip, QString());

    // Kind 0 gives the time display four cells of 9 plus the 3 from the record, 39 wide in total.
    // A negative kind gives a plain count of cells: -5 makes 5 * 9 = 45.
    EXPECT_EQ(f.at(Display::Time).rect, QRect(100, 50, 4 * 9 + 3, 13));
    EXPECT_EQ(f.at(Display::Track).rect.width(), 5 * 9); // Kind -5
    EXPECT_EQ(f.font(Display::Time).cellW, 9);
    EXPECT_EQ(f.at(Display::Time).tip, u"Time");

    EXPECT_EQ(f.geometry(Slider::Volume).trackW, 100);
    EXPECT_EQ(f.geometry(Slider::Volume).knobX, 200);
    EXPECT_EQ(f.geometry(Slider::Volume).value, 0.25f); // never touched by the loader
    EXPECT_EQ(f.at(Slider::Volume).rect.size(), QSize(6, 10));
    EXPECT_EQ(f.at(Slider::Volume).rect.top(), 100); // the end of the load sets its place from Value
    ASSERT_EQ(f.at(Slider::Volume).knob.size(), QSize(6, 10));
    // Checking opposite corners, (0,0) and (5,9), shows that the knob was cut from the whole
    // marked block, with neither edge shifted into the red.
    EXPECT_EQ(f.at(Slider::Volume).knob.pixel(0, 0), qRgb(0, 200, 0));
    EXPECT_EQ(f.at(Slider::Volume).knob.pixel(5, 9), qRgb(0, 200, 0));

    EXPECT_EQ(f.at(Light::Paused).rect, QRect(5, 5, 4, 4));
    EXPECT_EQ(f.at(Light::Paused).shape, 2);
    EXPECT_FALSE(f.at(Light::Paused).visible); // the lights code shows it

    EXPECT_TRUE(f.playlistBox.visible);
    // The box record carries two colours; the second triple, 0,0,64, is the background.
    EXPECT_EQ(f.playlistBox.back, qRgb(0, 0, 64));
    EXPECT_EQ(f.playlistBox.fontSize, 9);
    EXPECT_EQ(f.playlistBox.tip, QString());
    EXPECT_TRUE(f.cover.visible);
    EXPECT_EQ(f.cover.rect, QRect(200, 150, 100, 100));
}

// The loads depend on their order: the first names its folder in full, which makes that folder the
// one where the next bare name is looked up.
TEST_F(SkinLoad, NamesResolveAgainstThePreviousSkinsFolderThenTheProgramFolder)
{
    pictures("skins/a/");
    t.write("skins/a/first.skin", skinText("B1,0,0,5,5,0,0,,a\r\n"));
    t.write("skins/a/second.skin", skinText("B2,0,0,5,5,0,0,,b\r\n"));
    load(t.path("skins/a/first.skin"));
    load("second.skin"); // a link without folder, SkinPath empty
    EXPECT_EQ(c.cfg().skin, t.path("skins/a/second.skin"));
    EXPECT_EQ(loader.lastSkinDir, t.path("skins/a/"));

    // Not in SkinPath, but in the program folder: loaded from there, with its pictures.
    picture("main.bmp", {300, 120}, qRgb(1, 2, 3));
    picture("res.bmp", {300, 120}, qRgb(4, 5, 6));
    t.write("only.skin", skinText(""));
    // SkinPath now names a folder without only.skin, so the load has to fall back to the program
    // folder. The pictures there have other colours than those in skins/a, which shows where they
    // were read from.
    fakes::configOf(c).skinPath = t.path("skins/a");
    load("only.skin");
    EXPECT_EQ(c.cfg().skin, t.path("only.skin"));
    EXPECT_EQ(c.face().mainPicture.pixel(0, 0), qRgb(1, 2, 3));

    // The screen-width variant, and names and pictures found whatever their case.
    t.screen.screenSize = QSize(1024, 768);
    t.write("skins/a/Mini1024.SKIN", skinText("", "pics\\MAIN.bmp,pics\\res.BMP"));
    picture("skins/a/pics/main.BMP", {30, 12}, qRgb(7, 8, 9));
    picture("skins/a/pics/RES.bmp", {30, 12}, qRgb(7, 8, 9));
    // The star stands for the screen width and the extension may be left out: at 1024 wide,
    // "mini*" finds Mini1024.SKIN. The picture names inside use backslashes and other letter cases
    // as well.
    load("mini*");
    EXPECT_EQ(c.cfg().skin, t.path("skins/a/Mini1024.SKIN"));
    EXPECT_EQ(c.face().mainPicture.size(), QSize(30, 12));
    EXPECT_TRUE(t.dialogs.messages.isEmpty()) << t.dialogs.messages.join("|").toStdString();

    // With the name in neither place, the message quotes both the name and SkinPath as given, and
    // the configured skin stays the one loaded before.
    fakes::configOf(c).skinPath = "/nowhere";
    load("gone.skin");
    EXPECT_EQ(t.dialogs.messages.value(0), u"Skin not found!\nSkinName=gone.skin\nSkinPath=/nowhere");
    EXPECT_EQ(c.cfg().skin, t.path("skins/a/Mini1024.SKIN"));
}

TEST_F(SkinLoad, RefusedHeaderLeavesTheRunningSkinAndMonitor)
{
    pictures();
    t.write("good.skin", skinText("B5,10,20,30,15,0,0,P,Play\r\n"));
    t.write("ostrel.skin", "Ostrel Skin, theirs\r\n10,10,10,10,10,10\r\n");
    t.write("bad.skin", "Tonvik skin\r\n");
    t.write("empty.skin", "");
    // A good skin goes first, so that there is a face, a configured name and a running monitor for
    // the refused files to leave alone.
    load("good.skin");
    ASSERT_TRUE(c.playback().monitorRunning());
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"ostrel.skin", "This skin is designed for Ostrel Only!"},
        {"bad.skin", "Invalid Skin!"},
        {"empty.skin", "Invalid Skin!"},
    };
    for (const auto& k : cases) {
        // Clearing before each load lets the comparison with a one-entry list also prove that a
        // refusal is told once only.
        t.dialogs.messages.clear();
        load(k.file);
        EXPECT_EQ(t.dialogs.messages, QStringList{k.message}) << k.file;
        EXPECT_TRUE(c.playback().monitorRunning());
        EXPECT_TRUE(t.button(Command::Preferences).visible);
        EXPECT_EQ(c.cfg().skin, t.path("good.skin"));
        EXPECT_EQ(c.face().winSizes[0], QSize(300 * 15, 120 * 15));
    }
}

TEST_F(SkinLoad, NewSkinHidesWhatThePreviousOneShowed)
{
    pictures();
    // The first skin shows one element of many kinds and an outline, so that the second, which
    // places only label 1, has something of each to hide.
    QByteArray many = "K2,0,0,5,5,0,0,,t,link.skin\r\nS1,0,0,10,0,0,0,5,5,t\r\nD1,0,0,0,0,9,13,3,0,1,0,t\r\n"
                      "X1,0,0,10,10,0,0,0,0,0,0,8,Arial,t\r\nC1,0,0,5,5,t\r\nO,1,2,3\r\n";
    for (int i = 1; i <= 20; ++i)
        many += QByteArray("L") + QByteArray::number(i) + ",0,0,10,10,0,0,0,8,Arial,t\r\n";
    t.write("many.skin", skinText(many));
    t.write("one.skin", skinText("L1,0,0,10,10,0,0,0,8,Arial,t\r\n"));
    load("many.skin");
    // The text is set between the loads: hiding label 7 must not wipe what other code wrote into
    // it.
    c.face().setLabel(Label::Weekday, "Monday");
    ASSERT_TRUE(t.labelBox(Label(20)).visible);
    ASSERT_TRUE(c.face().hasShape);
    load("one.skin");
    const Face& f = c.face();
    EXPECT_TRUE(f.at(Label::Time).visible);
    for (int i = 2; i <= 20; ++i)
        EXPECT_FALSE(f.at(Label(i)).visible) << i;
    EXPECT_EQ(f.at(Label::Weekday).text, u"Monday"); // texts belong to the other code
    EXPECT_FALSE(f.at(Command(102)).visible);
    // Hiding is not enough for links, slider geometry and display fonts: their stored data must go
    // back to empty or zero, or values of the old skin would linger behind the new one.
    EXPECT_EQ(f.linkText[2], QString());
    EXPECT_FALSE(f.at(Slider::Position).visible);
    EXPECT_EQ(f.geometry(Slider::Position).trackW, 0);
    EXPECT_FALSE(f.at(Display::Time).visible);
    EXPECT_EQ(f.font(Display::Time).fontX, 0);
    EXPECT_FALSE(f.playlistBox.visible);
    EXPECT_FALSE(f.cover.visible);
    EXPECT_FALSE(f.hasShape);
}

TEST_F(SkinLoad, MissingElementsAreListedInOneMessageAtTheEnd)
{
    pictures();
    // The list follows the order of the records and names only those without an element, so B1 is
    // absent between L51 and S6. Button numbers past the end, B130 and K21, still bring up the
    // message but add nothing to its list.
    const struct {
        const char* records;
        QString list;
    } cases[] = {
        {"L51,0,0,10,10,0,0,0,8,Arial,t\r\nB1,0,0,5,5,0,0,,t\r\nS6,0,0,10,0,0,0,5,5,t\r\n", " L51 S6"},
        {"B130,0,0,5,5,0,0,,t\r\n", ""},
        {"K21,0,0,5,5,0,0,,t,x.skin\r\n", ""},
        {"D7,0,0,0,0,9,13,3,0,1,0,t\r\nI19,0,0,5,5,0,0,0,0,t\r\nX2,0,0,5,5,0,0,0,0,0,0,8,A,t\r\n", " D7 I19 X2"},
        {"R3,pic.bmp\r\nW4,1,1\r\nZ5,1,1,1,1,1,1\r\n", " R3 W4 Z5"},
    };
    for (const auto& k : cases) {
        t.write("errors.skin", skinText(k.records));
        t.dialogs.messages.clear();
        load("errors.skin");
        EXPECT_EQ(t.dialogs.messages, QStringList{kMissingHead + k.list}) << k.records;
    }
    EXPECT_TRUE(c.playback().monitorRunning());

    // Ignored without a message: number 0, sizes below 1, C above 1, negative numbers.
    t.write("quiet.skin", skinText("B0,0,0,5,5,0,0,,t\r\nL0,0,0,5,5,0,0,0,8,A,t\r\nL60,0,0,0,5,0,0,0,8,A,t\r\n"
                                   "C2,0,0,5,5,t\r\nS-1,0,0,5,0,0,0,5,5,t\r\nB3,0,0,0,5,0,0,,t\r\n"));
    t.dialogs.messages.clear();
    // L60 lies beyond the last label, yet its zero width drops it quietly, so the size has to be
    // judged before the number is reported as missing.
    load("quiet.skin");
    EXPECT_TRUE(t.dialogs.messages.isEmpty()) << t.dialogs.messages.join("|").toStdString();
    EXPECT_FALSE(t.button(Command::ToggleSize).visible);
}

TEST_F(SkinLoad, PlacementPutsTheWindowAndKeepsItOnTheScreen)
{
    pictures();
    t.screen.screenSize = QSize(1024, 768);
    // A 400 by 120 window on a 1024 by 768 screen has 624 and 648 pixels to spare. Placement 5
    // centres it at half of these, 312 and 324; 1 to 4 are the corners clockwise from the top
    // left. Placements 0 and 7 keep the old position and only pull it back on screen, so 900
    // becomes 624 and -30 becomes 0. A window larger than the screen ends at the top left.
    const struct {
        int placement;
        QPoint before, after;
        QByteArray sizes;
    } cases[] = {
        {5, {0, 0}, {312, 324}, "400,120\r\n400,300\r\n400,40"},
        {1, {50, 50}, {0, 0}, "400,120\r\n1,1\r\n1,1"},
        {2, {50, 50}, {624, 0}, "400,120\r\n1,1\r\n1,1"},
        {3, {50, 50}, {624, 648}, "400,120\r\n1,1\r\n1,1"},
        {4, {50, 50}, {0, 648}, "400,120\r\n1,1\r\n1,1"},
        {0, {900, 10}, {624, 10}, "400,120\r\n1,1\r\n1,1"}, // dragged partly off the right edge
        {7, {-30, 700}, {0, 648}, "400,120\r\n1,1\r\n1,1"},
        {0, {-32767, -32767}, {0, 0}, "400,120\r\n1,1\r\n1,1"}, // a saved position far off the left and top
        {0, {100, 100}, {0, 0}, "2000,1000\r\n1,1\r\n1,1"},     // larger than the screen
    };
    for (const auto& k : cases) {
        t.write("place.skin",
                skinText("", "main.bmp,res.bmp", "0," + QByteArray::number(k.placement) + ",0,0,0,0,0,0", k.sizes));
        // Each load may move the window, so the starting position has to be set anew for each
        // case.
        c.face().winPos = k.before;
        load("place.skin");
        EXPECT_EQ(c.face().winPos, k.after) << k.placement;
    }
}

// The first rectangle in the list counts as the primary screen. In the second case 300 of the
// window's 400 columns lie on it and 100 on the left one, so the window goes to x 0 and up to 1080
// - 120 = 960. A window on no screen is held to the primary one's far corner: 1920 - 400 = 1520
// and 960.
TEST(OnScreen, WindowGoesFullyOntoTheScreenItCoversMost)
{
    const QList<QRect> two{{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}}; // a second screen on the left
    const struct {
        QRect window;
        QPoint at;
    } cases[] = {
        {{-900, 100, 400, 120}, {-900, 100}},  // wholly on the left screen: stays
        {{-100, 1000, 400, 120}, {0, 960}},    // mostly on the primary one, off its bottom
        {{-1300, -50, 400, 120}, {-1280, 0}},  // off the left screen's left and top
        {{5000, 5000, 400, 120}, {1520, 960}}, // on no screen: onto the primary one
    };
    for (const auto& k : cases)
        EXPECT_EQ(onScreen(k.window, two), k.at) << k.window.x() << "," << k.window.y();
}

// A label font reads as name, colon, style letters. The letters count in either case, spaces
// before the colon are dropped, a negative size means the same as its positive value, and an empty
// name gives Arial like an unknown one.
TEST_F(SkinLoad, LabelFontTheSystemLacksBecomesArialAtTheAskedSizeAndStyles)
{
    pictures();
    t.write("fonts.skin", skinText("L1,0,0,50,10,0,0,0,-11,No Such Font Family:iB,t\r\n"
                                   "L2,0,0,50,10,0,0,0,8,DejaVu Sans  :b,t\r\n"
                                   "L3,0,0,50,10,0,0,0,8,Arial,t\r\n"
                                   "L4,0,0,50,10,0,0,0,8,,t\r\n"));
    load("fonts.skin");
    const Face& f = c.face();
    EXPECT_EQ(f.at(Label::Time).fontName, u"Arial");
    EXPECT_EQ(f.at(Label::Time).fontSize, 11);
    EXPECT_TRUE(f.at(Label::Time).bold && f.at(Label::Time).italic && !f.at(Label::Time).underline);
    EXPECT_EQ(f.at(Label::Title).fontName, u"DejaVu Sans");
    EXPECT_TRUE(f.at(Label::Title).bold);
    EXPECT_EQ(f.at(Label::Clock).fontName, u"Arial");
    EXPECT_EQ(f.at(Label::Track).fontName, u"Arial");
}

TEST_F(SkinLoad, LabelRecordsByTheHundredThousandWithNewFontNamesLoadAtOnce)
{
    pictures();
    // Each new name would be a question to the font system.
    QByteArray records;
    // The names F0 to F399999 are all different while the labels cycle through 1 to 50, so a font
    // lookup for each record would add up although only fifty results can last.
    for (int i = 0; i < 400000; ++i)
        records += "L" + QByteArray::number(1 + i % 50) + ",0,0,5,5,0,0,0,8,F" + QByteArray::number(i) + ",t\r\n";
    // Label 7 last got F399956 from the loop; this later record must win, which shows that the
    // shortcut for many records still keeps file order.
    records += "L7,0,0,5,5,0,0,0,8,DejaVu Sans:b,t\r\n";
    t.write("labels.skin", skinText(records));
    load("labels.skin");
    EXPECT_EQ(t.labelBox(Label::Time).fontName, u"Arial");
    EXPECT_EQ(t.labelBox(Label::Weekday).fontName, u"DejaVu Sans");
    EXPECT_TRUE(t.labelBox(Label::Weekday).bold);
}

// Three ways to have no usable picture: the file is missing, it exists but does not decode, or the
// name is empty. Only a missing file is reported; in all three the earlier pictures stay and the
// records are still worked.
TEST_F(SkinLoad, MissingOrBrokenPicturesKeepThePreviousOnes)
{
    pictures();
    t.write("good.skin", skinText(""));
    t.write("nopics.skin", skinText("B1,0,0,5,5,0,0,,t\r\n", "nope.bmp,gone.gif"));
    t.write("junk.bmp", "BM not a picture at all");
    t.write("junk.skin", skinText("B2,0,0,5,5,0,0,,t\r\n", "junk.bmp,junk.bmp"));
    t.write("keep.skin", skinText("B3,0,0,5,5,0,0,,t\r\n", ","));
    load("good.skin");
    // QImage shares its data and detaches on write, so these copies keep the first skin's pixels
    // whatever the later loads do to the face.
    const QImage main = c.face().mainPicture, res = c.face().resourcePicture;

    load("nopics.skin");
    EXPECT_EQ(t.dialogs.messages, (QStringList{"Main bitmap not found: " + t.path("nope.bmp"),
                                               "Resource bitmap not found: " + t.path("gone.gif")}));
    EXPECT_EQ(c.face().mainPicture, main);
    EXPECT_TRUE(t.button(Command::Close).visible); // loading went on

    t.dialogs.messages.clear();
    for (const char* name : {"junk.skin", "keep.skin"}) {
        load(name);
        EXPECT_TRUE(t.dialogs.messages.isEmpty()) << name;
        EXPECT_EQ(c.face().mainPicture, main) << name;
        EXPECT_EQ(c.face().resourcePicture, res) << name;
    }
    // The button comes from keep.skin, the last one loaded, so empty picture names did not end the
    // load early.
    EXPECT_TRUE(t.button(Command::ToggleSize).visible);
}

TEST_F(SkinLoad, GifAndJpegPicturesAreAccepted)
{
    static const unsigned char kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x02, 0x00, 0xf0,
                                         0x00, 0x00, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x21, 0xf9, 0x04,
                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x02,
                                         0x00, 0x02, 0x00, 0x00, 0x02, 0x02, 0x84, 0x53, 0x00, 0x3b};
    t.write("face.gif", QByteArray(reinterpret_cast<const char*>(kGif), sizeof kGif));
    picture("res.jpg", {16, 8}, qRgb(255, 255, 255), "JPEG");
    t.write("mixed.skin", skinText("", "face.gif,res.jpg"));
    load("mixed.skin");
    EXPECT_TRUE(t.dialogs.messages.isEmpty()) << t.dialogs.messages.join("|").toStdString();
    EXPECT_EQ(c.face().mainPicture.size(), QSize(2, 2));
    // GIF stores exact palette colours, so pixels can be compared one to one. JPEG loses detail,
    // so only the size of the other picture is checked.
    EXPECT_EQ(c.face().mainPicture.pixel(0, 0), qRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(c.face().mainPicture.pixel(1, 1), qRgb(0x40, 0x50, 0x60));
    EXPECT_EQ(c.face().resourcePicture.size(), QSize(16, 8));
}

TEST_F(SkinLoad, OutlineFromColourThenPolygonAndFromTheBuiltPicture)
{
    // Magenta is the see-through colour. The dark band in rows 10 to 19 and columns 0 to 29 is
    // what remains, hence the expected region (0, 10, 30, 10).
    QImage main(300, 120, QImage::Format_RGB32);
    main.fill(qRgb(255, 0, 255));
    for (int y = 10; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            main.setPixel(x, y, qRgb(1, 1, 1));
    main.save(t.path("keyed.bmp"));
    picture("res.bmp", {10, 10}, qRgb(0, 0, 0));
    t.write("colour.skin", skinText("O,255,0,255\r\n", "keyed.bmp,res.bmp"));
    load("colour.skin");
    EXPECT_TRUE(c.face().hasShape);
    // An empty exclusive-or means that both regions cover the same points, however they are split
    // into rectangles.
    EXPECT_TRUE(c.face().shape.xored(QRegion(0, 10, 30, 10)).isEmpty());

    // N4 announces four P corners. With all of them present the polygon replaces the colour
    // outline, here as a 100 by 50 rectangle.
    t.write("both.skin", skinText("O,255,0,255\r\nN4\r\nP0,0\r\nP100,0\r\nP100,50\r\nP0,50\r\n", "keyed.bmp,res.bmp"));
    load("both.skin");
    EXPECT_TRUE(c.face().shape.xored(QRegion(0, 0, 100, 50)).isEmpty());

    // An incomplete polygon leaves the colour outline.
    t.write("three.skin", skinText("O,255,0,255\r\nN4\r\nP0,0\r\nP100,0\r\nP100,50\r\n", "keyed.bmp,res.bmp"));
    load("three.skin");
    EXPECT_TRUE(c.face().shape.xored(QRegion(0, 10, 30, 10)).isEmpty());

    // O after U reads the built picture.
    t.write("built.skin", skinText("W0,50,40\r\nR2,keyed.bmp\r\nZ0,0,0,20,20,0,0\r\nU\r\nO,255,0,255\r\n", ","));
    // W0 makes a 50 by 40 canvas, R2 reads the keyed picture, Z0 copies its top left 20 by 20
    // block onto the canvas, and U turns the canvas into the main picture. The point (5,15) falls
    // in the dark band, (5,5) on magenta, and (45,35) outside the copied block.
    load("built.skin");
    EXPECT_EQ(c.face().mainPicture.size(), QSize(50, 40));
    // Rows 10 to 19 of the copied block are dark; the rest of the canvas is its background.
    EXPECT_TRUE(c.face().shape.contains(QPoint(5, 15)));
    EXPECT_FALSE(c.face().shape.contains(QPoint(5, 5)));
    EXPECT_TRUE(c.face().shape.contains(QPoint(45, 35)));
}

TEST_F(SkinLoad, RepeatedShapeAndSliderRecordsEndTheLoadWithTheLastOnes)
{
    // A large face and resource picture, and a file of hundreds of thousands of
    // O and S records: worked record by record this takes minutes.
    QImage main(2000, 1000, QImage::Format_RGB32);
    main.fill(qRgb(255, 0, 255));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            main.setPixel(x, y, qRgb(1, 1, 1));
    main.save(t.path("big.bmp"));
    QImage res(2000, 1000, QImage::Format_RGB32);
    res.fill(qRgb(0, 0, 0));
    for (int x = 0; x < 6; ++x)
        res.setPixel(100 + x, 50, qRgb(0, 200, 0));
    res.save(t.path("bigres.bmp"));
    QByteArray records;
    // The red part runs from 0 to 199 and so never matches the magenta of the picture; only the
    // final O record gives the expected outline.
    for (int i = 0; i < 300000; ++i)
        records += "O," + QByteArray::number(i % 200) + ",0,255\r\n";
    for (int i = 0; i < 20000; ++i)
        records += "S2,10,10,100,0,0,0,4096,4096,v\r\n";
    // The last of each counts, with the picture current at its place.
    records += "O,255,0,255\r\nS2,10,10,100,0,100,50,6,1,Volume\r\nR0,main.bmp\r\nU\r\n";
    // Supplies the main.bmp that the closing R0 and U put in place after the last O and S. Outline
    // and knob must still come from the big pictures, while the face ends at 300 by 120.
    pictures();
    t.write("many.skin", skinText(records, "big.bmp,bigres.bmp"));
    load("many.skin");
    EXPECT_TRUE(c.face().hasShape);
    EXPECT_TRUE(c.face().shape.xored(QRegion(0, 0, 20, 10)).isEmpty());
    ASSERT_EQ(t.knob(Slider::Volume).knob.size(), QSize(6, 1));
    EXPECT_EQ(t.knob(Slider::Volume).knob.pixel(0, 0), qRgb(0, 200, 0));
    EXPECT_EQ(c.face().mainPicture.size(), QSize(300, 120)); // U came after both
}

TEST_F(SkinLoad, RepeatedCanvasLoadsInABigFolderLookEachNameUpOnce)
{
    pictures();
    // The extra files make a listing of the folder costly, so that repeating it for each of the
    // 300000 reads below would show.
    for (int i = 0; i < 2000; ++i)
        t.write(QString("other%1.txt").arg(i), "x");
    // A missing name or one in another case means a listing of the folder
    // (canvas -1 only asks whether the file is there).
    QByteArray records;
    for (int i = 0; i < 100000; ++i)
        records += "R2,nofile.bmp\r\nR-1,MAIN.BMP\r\nR-1,main.bmp\r\n";
    // "?0" jumps to the named mark when the last read failed. After nofile.bmp it skips B5; after
    // MAIN.BMP it does not, and B6 is placed. The results remembered for repeated names must
    // therefore keep success and failure apart.
    records += "R2,nofile.bmp\r\n?0,missing\r\nB5,0,0,5,5,0,0,~,t\r\n:missing\r\n"
               "R2,MAIN.BMP\r\n?0,found\r\nB6,0,0,5,5,0,0,~,t\r\n:found\r\n"
               "W0,20,20\r\nZ0,0,0,20,20,0,0\r\nU\r\n";
    t.write("many.skin", skinText(records, ","));
    load("many.skin");
    EXPECT_FALSE(t.button(Command::Preferences).visible);
    EXPECT_TRUE(t.button(Command::SelectSkin).visible);
    ASSERT_EQ(c.face().mainPicture.size(), QSize(20, 20));
    EXPECT_EQ(c.face().mainPicture.pixel(3, 3), qRgb(50, 60, 70));
}

// A star in place of the main picture marks a skin built from another program's pictures; the
// header line after it gives the dialog filter and the file to look for. "?1" is the counterpart
// of "?0" and jumps when the last read succeeded.
TEST_F(SkinLoad, ImportSkinAsksForTheOtherSkinsFolderExceptAtStartUp)
{
    picture("other/Face.BMP", {40, 20}, qRgb(9, 9, 9));
    picture("other/extra.bmp", {8, 8}, qRgb(1, 1, 1));
    // Canvas 0 from the other skin's face; canvas 1 only when "knobs.bmp" exists.
    t.write("import.skin",
            skinText("W1,8,8\r\nR0,face.bmp\r\nR1,knobs.bmp\r\n?1,knobsok\r\nR1,extra.bmp\r\n:knobsok\r\n"
                     "?1,done\r\nB7,0,0,5,5,0,0,,found extra\r\n:done\r\nU\r\n",
                     "*,other\r\n\"Other skin (*.bmp)|*.bmp\",face.bmp"));
    t.dialogs.answers.push_back({true, t.path("other/face.bmp")});
    load("import.skin", false);
    ASSERT_EQ(t.dialogs.asked.size(), 1u);
    EXPECT_EQ(t.dialogs.asked[0].title, u"Import Skin");
    EXPECT_EQ(t.dialogs.asked[0].startDir, t.path("other/"));
    EXPECT_EQ(t.dialogs.asked[0].filter, u"Other skin (*.bmp)|*.bmp");
    EXPECT_EQ(c.cfg().skinImport, t.path("other/"));
    EXPECT_EQ(c.face().mainPicture.size(), QSize(40, 20));
    EXPECT_EQ(c.face().resourcePicture.size(), QSize(8, 8)); // knobs.bmp missing: the fallback was read
    // The size alone would also fit the blank 8 by 8 canvas made by W1; the colour shows that
    // extra.bmp was really read into it.
    EXPECT_EQ(c.face().resourcePicture.pixel(0, 0), qRgb(1, 1, 1));
    EXPECT_FALSE(t.button(Command::VolumeDown).visible); // extra.bmp found: skipped to "done"
    EXPECT_TRUE(t.dialogs.messages.isEmpty()) << t.dialogs.messages.join("|").toStdString();

    // At start-up the saved folder is used without a question.
    c.face().mainPicture = QImage();
    load("import.skin", true);
    EXPECT_EQ(t.dialogs.asked.size(), 1u);
    EXPECT_EQ(c.face().mainPicture.size(), QSize(40, 20));
}

TEST_F(SkinLoad, ACancelledOrLostImportKeepsTheRunningSkin)
{
    pictures();
    t.write("good.skin", skinText("B4,0,0,5,5,0,0,,t\r\n", "main.bmp,res.bmp", "0,0,10,20,30,0,0,0",
                                  "300,120\r\n300,300\r\n300,40"));
    t.write("import.skin", skinText("R0,face.bmp\r\nU\r\n", "*,other\r\n\"Other skin (*.bmp)|*.bmp\",face.bmp",
                                    "0,0,10,20,30,0,0,0", "275,116\r\n275,116\r\n275,14"));
    ASSERT_TRUE(loader.loadSkin("good.skin", false));
    // The folder does not exist. The first case asks and, with no answer queued, is cancelled; the
    // second takes the saved folder without asking and fails with a message.
    fakes::configOf(c).skinImport = t.path("gone/");
    const QString before = c.cfg().skin;

    struct Case {
        const char* what;
        bool useSaved;
        bool message;
    } cases[] = {{"the question cancelled", false, false}, {"the saved folder gone", true, true}};
    for (const Case& k : cases) {
        t.dialogs.messages.clear();
        EXPECT_FALSE(loader.loadSkin("import.skin", k.useSaved)) << k.what;
        EXPECT_EQ(c.cfg().skin, before) << k.what;
        EXPECT_EQ(c.cfg().skinImport, t.path("gone/")) << k.what;
        // The import skin declares 275 by 116, so a size still at 300 by 120 shows that its header
        // was not applied before the pictures were certain.
        EXPECT_EQ(c.face().winSize, QSize(300, 120)) << k.what;
        EXPECT_EQ(c.face().mainPicture.size(), QSize(300, 120)) << k.what;
        EXPECT_TRUE(t.button(Command::ToggleFold).visible) << k.what;
        EXPECT_EQ(t.dialogs.messages.size(), k.message ? 1 : 0) << k.what;
    }
    EXPECT_EQ(t.dialogs.asked.size(), 1u); // only the question that was cancelled
}

TEST_F(SkinLoad, MonitorIsOffWhileLoadingAndTheFaceIsReadyWhenLoadedIsTold)
{
    pictures();
    t.write("good.skin", skinText("B1,0,0,5,5,0,0,,t\r\n"));
    c.playback().startMonitor();
    int runs = 0;
    // Both flags start at the opposite of what is expected, so a signal that never comes cannot
    // pass unnoticed.
    bool activeDuring = true, shownBefore = false;
    QObject::connect(&c.skin(), &SkinLoader::loaded, [&] {
        ++runs;
        activeDuring = c.playback().monitorRunning();
        shownBefore = t.button(Command::Close).visible;
    });
    load("good.skin");
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(activeDuring);
    EXPECT_TRUE(shownBefore);
    EXPECT_TRUE(c.playback().monitorRunning());
}

// The dialog opens in the program folder while SkinPath is empty and in SkinPath once that is set.
// The fake keeps its earlier questions, so the second one is found at index 1.
TEST_F(SkinLoad, SelectSkinAsksWithTheSkinFilterAndLoadsTheChoice)
{
    pictures();
    t.write("chosen.skin", skinText("B4,0,0,5,5,0,0,,t\r\n"));
    loader.selectSkin(); // cancelled
    ASSERT_EQ(t.dialogs.asked.size(), 1u);
    EXPECT_EQ(t.dialogs.asked[0].title, u"Select Skin");
    EXPECT_TRUE(t.dialogs.asked[0].filter.startsWith(u"Skin control file (*.skin)|*.skin|Classic skin"));
    EXPECT_EQ(t.dialogs.asked[0].filterIndex, 1);
    EXPECT_EQ(t.dialogs.asked[0].startDir, t.dirs.programDir());
    EXPECT_FALSE(t.button(Command::ToggleFold).visible);

    fakes::configOf(c).skinPath = t.path("skins");
    t.dialogs.answers.push_back({true, t.path("chosen.skin")});
    loader.selectSkin();
    EXPECT_EQ(t.dialogs.asked[1].startDir, t.path("skins"));
    EXPECT_TRUE(t.button(Command::ToggleFold).visible);
}

TEST_F(SkinLoad, BrokenSkinFilesLoadWhatTheyCanWithoutCrashing)
{
    pictures();
    // M8,2,4,4 announces eight points shared by two polygons of four, so the cuts below also fall
    // inside a half-read point list.
    const QByteArray good = skinText(
        "B5,10,20,30,15,0,0,P,Play\r\nL6,5,90,80,12,255,255,0,9,Arial:b,Date\r\nD1,100,50,0,0,9,13,3,0,1,0,Time\r\n"
        "S2,150,100,100,0,200,100,6,10,Volume\r\nM8,2,4,4\r\nP0,0\r\nP100,0\r\nP100,100\r\nP0,100\r\nP50,50\r\n"
        "P150,50\r\nP150,150\r\nP50,150\r\nW0,40,40\r\nR2,main.bmp\r\nZ0,0,0,10,10,0,0\r\nI3,5,5,4,4,0,255,0,2,x\r\n");
    // Every truncation of a good skin.
    for (int len = 0; len < good.size(); ++len) {
        t.write("cut.skin", good.left(len));
        load("cut.skin");
    }
    // Numbers far beyond 16 bits in every numeric place.
    t.write("huge.skin", skinText("B99999,99999,-99999,99999,99999,99999,99999,,t\r\nK5,1,1,99999,99999,0,0,,t,x\r\n"
                                  "L1,-99999,99999,99999,99999,99999,99999,99999,1e30,Arial,t\r\n"
                                  "D1,1,1,99999,99999,99999,99999,99999,99999,99999,-99999,t\r\n"
                                  "S1,1,1,99999,99999,99999,99999,99999,99999,t\r\nW0,99999,99999\r\nW1,-5,-5\r\n"
                                  "Z0,99999,99999,99999,99999,-99999,-99999\r\nM99999,99999,1,2\r\nN-99999\r\n"
                                  "I1,1,1,99999,99999,99999,99999,99999,99999,t\r\nO,99999,-5,1e9\r\n",
                                  "main.bmp,res.bmp", "99999,99999999999,99999,99999,99999,1,1,1",
                                  "99999,99999\r\n-99999,1e40\r\n0,0"));
    load("huge.skin");
    // Oversized values are held to a limit instead of being refused: the font size 1e30 becomes
    // 1000, and the knob width and window sides 99999 become 4096.
    EXPECT_EQ(t.labelBox(Label::Time).fontSize, 1000);
    EXPECT_EQ(t.knob(Slider::Position).knob.width(), 4096);
    // A window larger than any screen would take gigabytes of backing store.
    EXPECT_EQ(c.face().winSize, QSize(4096, 4096));
    // The second size is -99999 by 1e40. The negative side ends at 0 and the other at 4096, which
    // the factor 15 turns into 61440.
    EXPECT_EQ(c.face().winSizes[1], QSize(0, 4096 * 15));
    // Garbage after a valid header.
    std::mt19937 rng(11);
    QByteArray junk = "Tonvik Skin\r\n";
    const char alphabet[] = "BKLDSIXCONMPRWZU?:;/,\"\r\n 0123456789-.abE";
    // Taking 2 off the array size leaves out both the terminating null and the last letter, E.
    // Without an E the junk cannot form the closing record.
    for (int i = 0; i < 200000; ++i)
        junk += alphabet[rng() % (sizeof alphabet - 2)]; // no final 'E' key
    t.write("junk.skin", junk);
    load("junk.skin");
    EXPECT_TRUE(c.playback().monitorRunning());
}

TEST(ShippedSkins, DefaultSkinShowsAFourDigitBitRateWhole)
{
    fakes::TestPlayer t;
    // Must come before the load, because the skin name and its pictures are looked up from these
    // folders.
    t.dirs = ProgramDirs(QStringLiteral(TONVIK_SOURCE_DIR "/data"));
    t.p().skin().loadSkin(QStringLiteral("default.skin"), true);
    t.p().text().showDisplay(Display::BitRate, 1411.0); // CD audio
    const std::vector<DisplayCell>& c = t.display(Display::BitRate);
    // A fatal check, since the lines below index cells 0 to 3. The digits 1, 4, 1, 1 must take the
    // same source cell at positions 0, 2 and 3 and another one at position 1.
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].src, c[2].src);
    EXPECT_EQ(c[0].src, c[3].src);
    EXPECT_NE(c[0].src, c[1].src);
}

TEST(ShippedSkins, LoadWithoutAnyMessage)
{
    fakes::TestPlayer t;
    t.dirs = ProgramDirs(QStringLiteral(TONVIK_SOURCE_DIR "/data"));
    // One player loads both skins in turn, so the second also has to load cleanly over the first.
    for (const char* name : {"default.skin", "slate.skin"}) {
        t.dialogs.messages.clear();
        t.p().skin().loadSkin(QString::fromLatin1(name), true);
        EXPECT_TRUE(t.dialogs.messages.isEmpty()) << name << ": " << t.dialogs.messages.join("|").toStdString();
        EXPECT_FALSE(t.p().face().mainPicture.isNull()) << name;
        EXPECT_EQ(t.p().cfg().skin, QStringLiteral(TONVIK_SOURCE_DIR "/data/") + QString::fromLatin1(name));
    }
}
