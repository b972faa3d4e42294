/*
 * Puts three buttons on a face and follows the pointer over them: hovering and pressing change the
 * border or the one shared pressed picture, and the release runs the command, read back from the
 * playback state. The first tests call Buttons, the binder and the key handler directly;
 * ButtonsWindowTest sends mouse events through a real window. The last test paints a light in six
 * shapes and samples pixels. lastIndex() ties hover and click together: it names the hovered
 * button, 0 for none.
 */
#include "app/Commands.h"
#include "app/MainWindow.h"
#include "fakes/TestPlayer.h"
#include "skin/Buttons.h"
#include "skin/FacePainter.h"
#include "skin/WindowDrag.h"

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tonvik;

namespace {

struct ButtonsTest : ::testing::Test {
    fakes::TestPlayer t;
    Player& c = t.p();
    Buttons& b = c.buttons();

    ButtonsTest()
    {
        c.face().resourcePicture = QImage(300, 100, QImage::Format_RGB32);
        c.face().resourcePicture.fill(Qt::gray);
        // Button 25 toggles the intro scan, 27 repeat: commands whose effect shows.
        place(25, QRect(10, 10, 20, 12), QPoint(100, 50));
        place(27, QRect(40, 10, 20, 12), QPoint(140, 50));
        // The pressed picture of button 5 starts at the button's own corner, so its source equals
        // its rect.
        place(5, QRect(70, 10, 20, 12), QPoint(70, 10));
    }
    void place(int n, QRect r, QPoint down)
    {
        ButtonElement& el = t.button(Command(n));
        el.rect = r;
        el.visible = true;
        el.tip = QStringLiteral("tip %1").arg(n);
        c.face().setDownAt(Command(n), down);
        // The element's fields are written directly, so the change has to be announced by hand.
        c.face().notify(Face::Part::Button, n);
    }
};

TEST_F(ButtonsTest, OutlineHoverFollowsThePointerFromButtonToButton)
{
    c.face().hoverStyle = 1;
    b.mouseMoveOver(25);
    EXPECT_TRUE(t.button(Command::ToggleIntro).border);
    b.mouseMoveOver(27);
    EXPECT_FALSE(t.button(Command::ToggleIntro).border);
    EXPECT_TRUE(t.button(Command::ToggleRepeat).border);
    EXPECT_EQ(c.buttons().lastIndex(), 27);
    // Created after the hover has settled on 27, so it shows that a further move inside the same
    // button changes nothing on the face.
    QSignalSpy spy(&c.face(), &Face::changed);
    b.mouseMoveOver(27); // within the same button
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(c.face().pressedButton.visible);
    b.leaveButtons();
    EXPECT_FALSE(t.button(Command::ToggleRepeat).border);
    EXPECT_EQ(c.buttons().lastIndex(), 0);
}

TEST_F(ButtonsTest, PressedHoverShowsThePressedPictureAndReleaseOverItRunsTheCommand)
{
    c.face().hoverStyle = 2;
    b.mouseMoveOver(25);
    // A reference, so the checks below see the element as it is after each step.
    const PressedButtonElement& tb = c.face().pressedButton;
    EXPECT_TRUE(tb.visible);
    EXPECT_EQ(tb.rect, QRect(10, 10, 20, 12));
    EXPECT_EQ(tb.src, QRect(100, 50, 20, 12));
    EXPECT_EQ(tb.tip, QStringLiteral("tip 25"));
    b.mouseMoveOver(27);
    EXPECT_EQ(tb.rect, QRect(40, 10, 20, 12));
    EXPECT_EQ(tb.src, QRect(140, 50, 20, 12));
    b.pressedButtonUp(); // the click lands on the pressed picture: the command of lastIndex()
    EXPECT_TRUE(c.playback().state().repeat);
    EXPECT_FALSE(c.playback().state().intro);
    EXPECT_FALSE(tb.visible);
    b.leaveButtons();
    // Repeat is a toggle that is on by now; a second run would switch it off, so finding it still
    // on shows that no command ran.
    b.pressedButtonUp(); // nothing hovered: nothing runs
    EXPECT_TRUE(c.playback().state().repeat);
}

TEST_F(ButtonsTest, PressWithoutHoverStyleShowsPictureUntilReleaseWhichRunsCommand)
{
    c.face().hoverStyle = 0;
    b.mouseMoveOver(5);
    EXPECT_FALSE(c.face().pressedButton.visible);
    EXPECT_FALSE(t.button(Command::Preferences).border);
    b.buttonDown(5); // no pressed-picture corner: the button's own place
    EXPECT_TRUE(c.face().pressedButton.visible);
    EXPECT_EQ(c.face().pressedButton.src, QRect(70, 10, 20, 12));
    // Pressed without releasing 5 first: the shared element simply moves on to button 25.
    b.buttonDown(25);
    EXPECT_EQ(c.face().pressedButton.src, QRect(100, 50, 20, 12)); // only one pressed look at a time
    b.buttonUp(25);
    EXPECT_TRUE(c.playback().state().intro);
    EXPECT_FALSE(c.face().pressedButton.visible);
    b.buttonDown(0);
    b.buttonDown(121); // outside the pool
    EXPECT_FALSE(c.face().pressedButton.visible);
}

TEST_F(ButtonsTest, LeavingTheButtonsHidesThePressedLook)
{
    c.face().hoverStyle = 2;
    b.mouseMoveOver(25);
    ASSERT_TRUE(c.face().pressedButton.visible);
    c.drag().mouseMove(QPoint(150, 80)); // the bare window, no drag running
    EXPECT_FALSE(c.face().pressedButton.visible);
    EXPECT_EQ(c.buttons().lastIndex(), 0);
    // This works because leaving set lastIndex() back to 0. Were it still 25, the move would count
    // as one within the same button and show nothing.
    b.mouseMoveOver(25); // coming back shows it again
    EXPECT_TRUE(c.face().pressedButton.visible);
}

// Several lights come in opposite pairs, one of which is on: 8 with repeatTo set and 14 without,
// 17 when muted and 18 when not. Playing swaps 2 for 4, paused adds 3, and stereo adds 1 without a
// counterpart.
TEST_F(ButtonsTest, LightsFollowTheStateFlags)
{
    struct Case {
        const char* what;
        void (*set)(PlaybackState&);
        std::vector<int> on;
    } cases[] = {
        {"stopped", [](PlaybackState&) {}, {2, 11, 12, 13, 14, 15, 16, 18}},
        {"playing", [](PlaybackState& s) { s.playing = true; }, {4, 11, 12, 13, 14, 15, 16, 18}},
        {"paused", [](PlaybackState& s) { s.playing = s.paused = true; }, {3, 4, 11, 12, 13, 14, 15, 16, 18}},
        {"modes",
         [](PlaybackState& s) { s.intro = s.stopAfterTrack = s.repeat = s.random = s.shuffle = true; },
         {2, 5, 6, 7, 9, 10, 14, 18}},
        {"ab and mute",
         [](PlaybackState& s) {
             s.repeatTo = 12;
             s.mute = true;
         },
         {2, 8, 11, 12, 13, 15, 16, 17}},
        {"stereo", [](PlaybackState& s) { s.stereo = true; }, {1, 2, 11, 12, 13, 14, 15, 16, 18}},
    };
    for (const Case& k : cases) {
        // Starts from the default state, so no flag of the previous case is left on.
        fakes::stateOf(c.playback()) = PlaybackState{};
        k.set(fakes::stateOf(c.playback()));
        c.binder().showLights();
        std::vector<int> on;
        // Collects in ascending order, so the lists in the table have to be sorted as well.
        for (int n = 1; n <= Face::kLights; ++n)
            if (t.light(Light(n)))
                on.push_back(n);
        EXPECT_EQ(on, k.on) << k.what;
    }
}

TEST_F(ButtonsTest, LabelClicksToggleTheTimeModeAndOpenTrackInfo)
{
    int infos = 0;
    QObject::connect(&c.win(), &WindowHooks::trackInfoRequested, [&] { ++infos; });
    c.binder().labelClick(1);
    EXPECT_TRUE(c.playback().state().showsRemaining);
    c.binder().labelClick(1);
    EXPECT_FALSE(c.playback().state().showsRemaining);
    c.binder().labelClick(2);
    EXPECT_EQ(infos, 1);
    c.binder().labelClick(3);
    EXPECT_EQ(infos, 1);
    EXPECT_FALSE(c.playback().state().showsRemaining);
    // The lambda holds a reference to the local infos while the player outlives this function, so
    // the connection must end here. It also sets up the last click, which has no receiver.
    QObject::disconnect(&c.win(), &WindowHooks::trackInfoRequested, nullptr, nullptr);
    c.binder().labelClick(2); // no window: nothing
}

TEST_F(ButtonsTest, LookKeysShowTheHotAreasOfTheFirstFiftyButtonsAndTwentyLabels)
{
    // Gives "~" a second meaning as the shortcut of ToggleSize. The key must still draw the
    // borders, and fullSize staying 0 shows that the shortcut did not run.
    c.face().key(Command::ToggleSize) = u'~';
    c.commands().keyPress(u'`');
    EXPECT_TRUE(t.button(Command::Close).opaque && t.button(Command(50)).opaque && t.labelBox(Label::Time).opaque &&
                t.labelBox(Label(20)).opaque);
    EXPECT_FALSE(t.button(Command(51)).opaque || t.labelBox(Label(21)).opaque);
    c.commands().keyPress(u'~'); // a look key, never the shortcut of button 3
    EXPECT_TRUE(t.button(Command::Close).border && t.button(Command(50)).border);
    EXPECT_FALSE(t.button(Command(51)).border);
    EXPECT_EQ(c.face().fullSize, 0);
    // Escape takes back both looks, the opaque areas and the borders.
    c.commands().keyPress(QChar(27));
    for (int n : {1, 25, 50})
        EXPECT_FALSE(t.button(Command(n)).opaque || t.button(Command(n)).border) << n;
    EXPECT_FALSE(t.labelBox(Label(20)).opaque);
    // The answer tells whether the key was taken; an ordinary letter is not.
    EXPECT_FALSE(b.lookKey(u'a'));
}

// The same paths through the real window, offscreen.
struct ButtonsWindowTest : ButtonsTest {
    // Built after the base constructor, so the three buttons are already on the face when the
    // window is made.
    MainWindow w{mainWindowParts(c)};
    ButtonsWindowTest()
    {
        c.face().winSize = QSize(200, 60);
        c.face().mainPicture = QImage(200, 60, QImage::Format_RGB32);
        c.face().mainPicture.fill(Qt::darkGreen);
        // Size and picture changed after the window was built, so it has to be told to take them
        // over.
        c.face().notify(Face::Part::All);
        w.show();
        // EXPECT and not ASSERT, which returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    QWidget* at(QPoint p) { return w.childAt(p); }
};

TEST_F(ButtonsWindowTest, ClickOnAHotAreaRunsItsCommandWithAnyMouseButton)
{
    c.face().hoverStyle = 0;
    QWidget* hot = at(QPoint(15, 15));
    ASSERT_NE(hot, nullptr);
    EXPECT_EQ(hot->toolTip(), QStringLiteral("tip 25"));
    QTest::mousePress(hot, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_TRUE(c.face().pressedButton.visible);
    EXPECT_FALSE(c.playback().state().intro); // not before the release
    QTest::mouseRelease(hot, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_TRUE(c.playback().state().intro);
    EXPECT_FALSE(c.face().pressedButton.visible);
    // The second click toggles intro off again, so the right and the left button each ran the
    // command once.
    QTest::mouseClick(hot, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(c.playback().state().intro);
}

TEST_F(ButtonsWindowTest, PressedHoverClickLandsOnThePressedPictureAndLeavingHidesIt)
{
    c.face().hoverStyle = 2;
    QWidget* hot = at(QPoint(45, 15));
    ASSERT_NE(hot, nullptr);
    QTest::mouseMove(hot, QPoint(4, 4));
    ASSERT_TRUE(c.face().pressedButton.visible);
    // Looked up again at the same point, because the hover has just put another widget on top.
    QWidget* pressed = at(QPoint(45, 15));
    ASSERT_NE(pressed, hot); // the pressed picture now covers the hot area
    ASSERT_TRUE(pressed->isVisible());
    QTest::mousePress(pressed, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(c.drag().dragging()); // a press on the pressed picture is no window drag
    QTest::mouseMove(pressed, QPoint(5, 5));
    EXPECT_TRUE(c.face().pressedButton.visible);
    QTest::mouseRelease(pressed, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(c.playback().state().repeat);
    EXPECT_FALSE(pressed->isVisible());

    QTest::mouseMove(at(QPoint(15, 15)), QPoint(4, 4)); // on to button 25
    EXPECT_TRUE(c.face().pressedButton.visible);
    QTest::mouseMove(&w, QPoint(150, 50)); // the bare face
    EXPECT_FALSE(c.face().pressedButton.visible);
    EXPECT_EQ(c.buttons().lastIndex(), 0);

    // Straight out of the window from a button at its edge.
    QTest::mouseMove(at(QPoint(15, 15)), QPoint(4, 4));
    ASSERT_TRUE(c.face().pressedButton.visible);
    // Sent by hand, as no real pointer leaves an offscreen window. sendEvent delivers at once and
    // does not take ownership, so a local event will do.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&w, &leave);
    EXPECT_FALSE(c.face().pressedButton.visible);
    EXPECT_EQ(c.buttons().lastIndex(), 0);
}

} // namespace

namespace {

TEST(Lights, SixShapesFillTheirForm)
{
    // A 20 x 10 light at (10, 10): points inside and outside each shape (edges are antialiased).
    struct Case {
        // The square forms use the shorter side, 10, centred in the width of 20: x runs from 15 to
        // 24. So (12, 15) lies in the rectangle but outside the square, and the corner (15, 10)
        // belongs to the square but not to the circle or the rounded square.
        int16_t shape;
        std::vector<QPoint> in, out;
    } cases[] = {
        {0, {{10, 10}, {29, 19}}, {{9, 10}, {30, 15}}},            // rectangle
        {1, {{15, 10}, {24, 19}}, {{12, 15}, {27, 15}}},           // square, centred
        {2, {{20, 15}, {11, 15}}, {{10, 10}, {29, 19}}},           // oval
        {3, {{20, 15}, {16, 15}}, {{13, 15}, {15, 10}}},           // circle
        {4, {{20, 15}, {10, 15}, {20, 10}}, {{10, 10}, {29, 19}}}, // rounded rectangle
        {5, {{20, 15}, {15, 15}}, {{15, 10}, {12, 15}}},           // rounded square
    };
    for (const Case& k : cases) {
        Face f;
        f.mainPicture = QImage(40, 30, QImage::Format_RGB32);
        f.mainPicture.fill(Qt::black);
        f.at(Light::Repeat).rect = QRect(10, 10, 20, 10);
        f.at(Light::Repeat).color = qRgb(255, 0, 0);
        f.at(Light::Repeat).shape = k.shape;
        f.at(Light::Repeat).visible = true;
        QImage img(40, 30, QImage::Format_RGB32);
        QPainter p(&img);
        paintFace(p, f, img.rect());
        // Painting has to end before the pixels are read.
        p.end();
        // The limits 200 and 100 leave room for pixels that antialiasing mixes from red and black.
        for (QPoint q : k.in)
            EXPECT_GT(qRed(img.pixel(q)), 200) << "shape " << k.shape << " at " << q.x() << "," << q.y();
        for (QPoint q : k.out)
            EXPECT_LT(qRed(img.pixel(q)), 100) << "shape " << k.shape << " at " << q.x() << "," << q.y();
        f.at(Light::Repeat).visible = false; // a light that is off leaves the face as it is
        // The image still holds the red light, so black at its centre shows that paintFace draws
        // the face picture over it again.
        QPainter p2(&img);
        paintFace(p2, f, img.rect());
        p2.end();
        EXPECT_EQ(img.pixel(20, 15), qRgb(0, 0, 0));
    }
}

} // namespace
