/*
 * Drives the skin's sliders first through direct calls and then through mouse events on a real
 * window, and checks knob boxes, stored values, labels and repaints. A value from 0 to 1 sets a
 * pixel position, and a drag runs the same relation backwards, from pixels to value. A drag is a
 * press, moves and a release for the same slider, and only one can run at a time. Some presses
 * stop the playback monitor, which runs again after release. The tests share one fixture, whose
 * place helper must set up a slider before its position is checked.
 */
#include "app/MainWindow.h"
#include "fakes/TestPlayer.h"
#include "skin/BitmapText.h"
#include "skin/FontStrip.h"
#include "skin/Sliders.h"
#include "skin/WindowDrag.h"
#include "playback/Playback.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace tonvik;

namespace {

// Members are initialised in declaration order, so the player object must stay above the
// references taken from it.
struct SlidersTest : ::testing::Test {
    fakes::TestPlayer t;
    Player& c = t.p();
    Sliders& s = c.sliders();

    // A slider as the loader leaves it: the box at the start of its travel, Pos 0.
    void place(int n, int16_t x, int16_t y, int16_t w, int16_t h, QSize knob = {8, 6})
    {
        SliderGeometry& d = t.track(Slider(n));
        d.trackX = x;
        d.trackY = y;
        d.trackW = w;
        d.trackH = h;
        d.knobW = int16_t(knob.width());
        d.knobH = int16_t(knob.height());
        d.pos = 0;
        // The box on screen is kept apart from the track geometry. Both start at the same point
        // here, as the position checks expect.
        t.knob(Slider(n)).rect = QRect(QPoint(x, y), knob);
        t.knob(Slider(n)).visible = true;
    }
    QRect box(int n) { return t.knob(Slider(n)).rect; }
};

// A horizontal knob sits at x + w × value, cut to whole pixels: 10 + 100 × 0.999 = 109.9 gives
// 109. Vertical tracks run upwards, y + h × (1 − value), so 0 puts slider 3 at 20 + 50 = 70.
// Slider 4 changes size instead of moving: 80 × 0.25 = 20 wide, or 40 × (1 − 0.25) = 30 high, and
// −1 gives 80. With no travel in either direction the box stays put.
TEST_F(SlidersTest, ValuesPlaceKnobsAndSizeTheLevelBar)
{
    struct Case {
        int n;
        int16_t x, y, w, h;
        float value;
        QRect want;
    } cases[] = {
        {2, 10, 5, 100, 0, 0.5f, {60, 5, 8, 6}},    {2, 10, 5, 100, 0, 1.0f, {110, 5, 8, 6}},
        {2, 10, 5, 100, 0, 0.999f, {109, 5, 8, 6}}, {2, 10, 5, 100, 0, 0.0f, {10, 5, 8, 6}},
        {3, 5, 20, 0, 50, 1.0f, {5, 20, 8, 6}},     {3, 5, 20, 0, 50, 0.0f, {5, 70, 8, 6}},
        {5, 5, 20, 0, 50, 0.5f, {5, 45, 8, 6}},     {4, 0, 30, 80, 0, 0.25f, {0, 30, 20, 6}},
        {4, 0, 30, 80, 0, 0.0f, {0, 30, 0, 6}},     {4, 0, 30, 0, 40, 0.25f, {0, 30, 8, 30}},
        {4, 0, 30, 0, 40, 1.0f, {0, 30, 8, 0}},     {4, 0, 30, 0, 40, -1.0f, {0, 30, 8, 80}},
        {2, 10, 5, 0, 0, 0.7f, {10, 5, 8, 6}},
    };
    for (const Case& k : cases) {
        place(k.n, k.x, k.y, k.w, k.h);
        s.setSlider(k.n, k.value);
        EXPECT_EQ(box(k.n), k.want) << "slider " << k.n << " value " << k.value;
        EXPECT_FLOAT_EQ(t.slider(Slider(k.n)), k.value);
    }
}

TEST_F(SlidersTest, HiddenSliderKeepsItsValueForTheNextSkin)
{
    place(2, 10, 5, 100, 0);
    t.knob(Slider::Volume).visible = false;
    s.setSlider(2, 0.3f);
    // The hidden knob stays at the start of its track although the value is stored. Once visible,
    // the same value moves it to 10 + 100 × 0.3 = 40.
    EXPECT_EQ(box(2).left(), 10);
    EXPECT_FLOAT_EQ(t.slider(Slider::Volume), 0.3f);
    t.knob(Slider::Volume).visible = true; // a skin shows it and re-applies the value
    s.setSlider(2, t.slider(Slider::Volume));
    EXPECT_EQ(box(2).left(), 40);
    s.setSlider(0, 0.9f); // stored, nothing moves
    EXPECT_FLOAT_EQ(t.slider(Slider(0)), 0.9f);
    s.setSlider(6, 0.9f); // outside the table: ignored
}

TEST_F(SlidersTest, DraggingTheVolumeKnobSetsLabel18AndTheLevelBarAndStopsTheMonitor)
{
    place(2, 10, 5, 100, 0);
    place(4, 0, 30, 60, 0, {60, 4});
    // The monitor is started first so that the press has something to stop.
    c.playback().startMonitor();
    s.mouseDown(2, QPoint(2, 3));
    EXPECT_FALSE(c.playback().monitorRunning());
    EXPECT_EQ(c.sliders().dragging(), 2);
    // Points are relative to the knob, so only the distance from the press point counts: 75 pixels
    // of a travel of 100 give 0.75, the label 75 and a level bar of 60 × 0.75 = 45.
    s.mouseMove(2, QPoint(2 + 75, 3)); // three quarters of the travel
    EXPECT_EQ(box(2).left(), 85);
    EXPECT_FLOAT_EQ(t.slider(Slider::Volume), 0.75f);
    EXPECT_EQ(t.label(Label::Volume), QStringLiteral(" 75"));
    EXPECT_EQ(box(4).width(), 45);
    // The next move is relative to the knob where it now is.
    s.mouseMove(2, QPoint(2 - 60, 3));
    EXPECT_EQ(box(2).left(), 25);
    EXPECT_EQ(t.label(Label::Volume), QStringLiteral(" 15"));
    // Moves beyond the track stop at its ends, 10 and 110, and the value stays between 0 and 1.
    s.mouseMove(2, QPoint(500, 3)); // past the end
    EXPECT_EQ(box(2).left(), 110);
    EXPECT_EQ(t.label(Label::Volume), QStringLiteral(" 100"));
    s.mouseMove(2, QPoint(-500, 3));
    EXPECT_EQ(box(2).left(), 10);
    EXPECT_EQ(t.label(Label::Volume), QStringLiteral(" 0"));
    s.mouseUp(2);
    EXPECT_TRUE(c.playback().monitorRunning());
    EXPECT_EQ(c.sliders().dragging(), 0);
    s.mouseMove(2, QPoint(40, 3)); // no drag: ignored
    EXPECT_EQ(box(2).left(), 10);
}

TEST_F(SlidersTest, DraggingTheLevelBarLeavesItMirroringTheVolume)
{
    place(2, 10, 5, 100, 0);
    place(4, 0, 30, 60, 0, {60, 4});
    s.setSlider(2, 0.5f);
    c.binder().applySlider(2, 0.5f);
    // Half of the bar's 60 pixels. The drag below must not change this width for good, because the
    // bar shows the volume and has no setting of its own.
    ASSERT_EQ(box(4).width(), 30);
    s.mouseDown(4, QPoint(25, 2));
    s.mouseMove(4, QPoint(5, 2));
    s.mouseUp(4);
    EXPECT_EQ(box(4).width(), 30);
    EXPECT_FLOAT_EQ(t.slider(Slider::Level), 0.5f);
    EXPECT_EQ(t.label(Label::Volume), QStringLiteral(" 50"));
    // This test does not start the monitor itself, yet it must be running after the release.
    EXPECT_TRUE(c.playback().monitorRunning());
}

TEST_F(SlidersTest, VerticalDragKeepsTheMonitorRunningAndClampsToTheTrack)
{
    place(3, 5, 20, 0, 50);
    s.setSlider(3, 0.5f);
    c.playback().startMonitor();
    s.mouseDown(3, QPoint(1, 2));
    // Pressing this slider leaves the monitor running, unlike the volume knob above.
    EXPECT_TRUE(c.playback().monitorRunning());
    s.mouseMove(3, QPoint(1, 2 - 100)); // above the track
    EXPECT_EQ(box(3).top(), 20);
    EXPECT_FLOAT_EQ(t.slider(Slider::Balance), 1.0f);
    // The offset counts from the clamped top at 20, not from where the pointer had been, so the
    // knob goes to 60 and the value is 1 − 40 / 50 = 0.2.
    s.mouseMove(3, QPoint(1, 2 + 40));
    EXPECT_EQ(box(3).top(), 60);
    EXPECT_FLOAT_EQ(t.slider(Slider::Balance), 0.2f);
    // A second slider pressed during the drag is ignored.
    place(2, 10, 5, 100, 0);
    s.mouseDown(2, QPoint(0, 0));
    EXPECT_EQ(c.sliders().dragging(), 3);
    s.mouseMove(2, QPoint(50, 0));
    EXPECT_EQ(box(2).left(), 10);
    s.mouseUp(3);
    EXPECT_EQ(c.sliders().dragging(), 0);
}

// With a travel of 0, a value cannot be worked out from the pixels, as that would divide by zero.
// The stored 0.4 is kept and still reaches the label.
TEST_F(SlidersTest, ZeroTravelDragKeepsTheValue)
{
    place(2, 10, 5, 0, 0);
    s.setSlider(2, 0.4f);
    s.mouseDown(2, QPoint(1, 1));
    s.mouseMove(2, QPoint(30, 1));
    EXPECT_EQ(box(2).left(), 10);
    EXPECT_FLOAT_EQ(t.slider(Slider::Volume), 0.4f);
    EXPECT_EQ(t.label(Label::Volume), QStringLiteral(" 40"));
    s.mouseUp(2);
}

TEST_F(SlidersTest, PositionPreviewShowsTheTargetTimeEvenForManyHours)
{
    using namespace tonvik::testing;
    placeDisplay(c.face(), 1, 0, 0);
    place(1, 10, 50, 100, 0);
    // Half of 108000 seconds is 54000, or 900 minutes, so the minutes need three digits.
    fakes::stateOf(c.playback()).songLength = 30 * 3600; // thirty hours
    fakes::stateOf(c.playback()).elapsed = 61;
    s.mouseDown(1, QPoint(0, 0));
    s.mouseMove(1, QPoint(50, 0));
    EXPECT_EQ(t.label(Label::Time), QStringLiteral("900:00"));
    // The digits are also read back from the rendered face, to check the picture as well as the
    // label text.
    EXPECT_EQ(digitText(readCells(render(c.face()), t.displayBox(tonvik::Display::Time).rect.topLeft())),
              QStringLiteral("900:00"));
    // The preview leaves the played time alone: timeShown still holds the elapsed 61 seconds.
    EXPECT_EQ(c.playback().state().timeShown, 61);
    // Remaining mode previews what would remain at the target.
    fakes::stateOf(c.playback()).showsRemaining = true;
    // At three quarters, 27000 seconds remain, shown as 450 minutes with a minus sign.
    s.mouseMove(1, QPoint(25, 0)); // the knob is at 60: to three quarters
    EXPECT_EQ(t.label(Label::Time), QStringLiteral("-450:00"));
    EXPECT_EQ(c.playback().state().timeShown, 30 * 3600 - 61);
    s.mouseUp(1);

    fakes::stateOf(c.playback()).showsRemaining = false;
    fakes::stateOf(c.playback()).songLength = 1e300; // a length no time text can hold must not wrap
    c.binder().applySlider(1, 1.0f);
    EXPECT_FALSE(t.label(Label::Time).startsWith(u'-'));
    fakes::stateOf(c.playback()).songLength = 0; // an address
    c.binder().applySlider(1, 0.5f);
    // With a length of 0 any position maps to time zero.
    EXPECT_EQ(t.label(Label::Time), QStringLiteral("0:00"));
}

TEST_F(SlidersTest, DoubleClicksCentreBalanceAndRate)
{
    place(3, 0, 0, 40, 0);
    place(5, 0, 10, 40, 0);
    s.setSlider(3, 0.1f);
    s.setSlider(5, 0.9f);
    s.doubleClick(3);
    EXPECT_FLOAT_EQ(t.slider(Slider::Balance), 0.5f);
    // The centre of a 40-pixel travel that starts at 0.
    EXPECT_EQ(box(3).left(), 20);
    s.doubleClick(5);
    EXPECT_FLOAT_EQ(t.slider(Slider::Rate), 0.5f);
    EXPECT_EQ(box(5).left(), 20);
    s.setSlider(2, 0.3f);
    s.doubleClick(2); // others: nothing
    EXPECT_FLOAT_EQ(t.slider(Slider::Volume), 0.3f);
}

} // namespace

namespace {

// Mouse positions are relative to the knob widget. The move to 52 is 50 pixels past the press at
// 2, so the knob goes from 10 to 60; the release at 2,2 is then the same spot in the window. The
// last check shows that the widget itself moved and was not replaced.
TEST_F(SlidersTest, KnobInTheWindowFollowsTheMouse)
{
    c.face().winSize = QSize(200, 60);
    c.face().mainPicture = QImage(200, 60, QImage::Format_RGB32);
    c.face().mainPicture.fill(Qt::black);
    place(2, 10, 5, 100, 0);
    t.knob(Slider::Volume).knob = QImage(8, 6, QImage::Format_RGB32);
    t.knob(Slider::Volume).knob.fill(Qt::white);
    MainWindow w(mainWindowParts(c));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QWidget* knob = w.childAt(QPoint(12, 7));
    ASSERT_NE(knob, nullptr);
    QTest::mousePress(knob, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(knob, QPoint(52, 2));
    EXPECT_EQ(knob->geometry().left(), 60);
    EXPECT_EQ(t.label(Label::Volume), QStringLiteral(" 50"));
    QTest::mouseRelease(knob, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(c.sliders().dragging(), 0);
    EXPECT_EQ(w.childAt(QPoint(62, 7)), knob);
}

TEST_F(SlidersTest, PressOnAHorizontalTrackMovesTheKnobThereAndSeeksOnRelease)
{
    c.face().winSize = QSize(200, 80);
    c.face().mainPicture = QImage(200, 80, QImage::Format_RGB32);
    c.face().mainPicture.fill(Qt::black);
    place(1, 10, 50, 100, 0);
    place(3, 150, 0, 0, 50); // vertical: its strip stays bare face
    for (int n : {1, 3}) {
        t.knob(Slider(n)).knob = QImage(8, 6, QImage::Format_RGB32);
        t.knob(Slider(n)).knob.fill(Qt::white);
    }
    c.pl().append("a", t.write("a.mp3", "x"));
    c.playback().play();
    ASSERT_NE(t.engines.last, nullptr);
    // Calls made while playback started are dropped, so the log shows only what the mouse causes.
    t.engines.log.calls.clear();
    MainWindow w(mainWindowParts(c));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QPoint winAt = c.face().winPos;

    // The knob is 8 wide, so centring it on 64 puts its left edge at 60, half of the travel. No
    // seek may happen before the release.
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(64, 53)); // the knob centres under the pointer
    EXPECT_EQ(box(1).left(), 60);
    EXPECT_EQ(t.label(Label::Time), QStringLiteral("0:50")) << "the preview, as a drag shows it";
    EXPECT_FALSE(c.playback().monitorRunning());
    EXPECT_FALSE(c.drag().dragging());
    EXPECT_FALSE(t.engines.log.calls.join(u' ').contains("SetPosition"));
    QTest::mouseMove(&w, QPoint(94, 53)); // and follows the mouse until release
    EXPECT_EQ(box(1).left(), 90);
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(94, 53));
    // The knob at 90 stands for 0.8, and exactly one seek goes out, to 80, however many moves came
    // before.
    EXPECT_EQ(t.engines.log.calls.filter("SetPosition"), QStringList({"SetPosition:80"}));
    EXPECT_TRUE(c.playback().monitorRunning());
    EXPECT_EQ(c.sliders().dragging(), 0);
    EXPECT_EQ(c.face().winPos, winAt);

    // Beside the strip, on the vertical slider's travel and with the right button: the face's own press.
    for (QPoint bare : {QPoint(64, 45), QPoint(64, 57), QPoint(153, 20)}) {
        QTest::mousePress(&w, Qt::LeftButton, {}, bare);
        EXPECT_TRUE(c.drag().dragging()) << bare.x() << "," << bare.y();
        QTest::mouseRelease(&w, Qt::LeftButton, {}, bare);
    }
    QTest::mousePress(&w, Qt::RightButton, {}, QPoint(30, 53));
    EXPECT_EQ(c.sliders().dragging(), 0);
    QTest::mouseRelease(&w, Qt::RightButton, {}, QPoint(30, 53));
    EXPECT_EQ(box(1).left(), 90);
}

// Counts the paint and tool-tip events a widget gets.
struct PaintCount : QObject {
    int paints = 0;
    int tips = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The comparison yields 0 or 1, so one line counts just the matching events. The filter
        // returns false so that the widget still handles them.
        paints += e->type() == QEvent::Paint;
        tips += e->type() == QEvent::ToolTipChange;
        return false;
    }
};

TEST_F(SlidersTest, PositionKnobIsRepaintedOnlyWhenItMovesOrChangesPicture)
{
    c.face().winSize = QSize(200, 60);
    c.face().mainPicture = QImage(200, 60, QImage::Format_RGB32);
    c.face().mainPicture.fill(Qt::black);
    place(1, 10, 5, 100, 0);
    t.knob(Slider::Position).knob = QImage(8, 6, QImage::Format_RGB32);
    t.knob(Slider::Position).knob.fill(Qt::white);
    MainWindow w(mainWindowParts(c));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    s.setSlider(1, 0.5f);
    // Paints still pending from the first move must be done before the filter is installed, or
    // they would be counted below.
    QCoreApplication::processEvents();
    QWidget* knob = w.childAt(QPoint(62, 7));
    ASSERT_NE(knob, nullptr);
    PaintCount count;
    knob->installEventFilter(&count);

    // 10 + 100 × 0.501 = 60.1 is still pixel 60.
    s.setSlider(1, 0.501f); // what the monitor does 40 times a second: the same pixel
    QCoreApplication::processEvents();
    EXPECT_EQ(count.paints, 0);

    s.setSlider(1, 0.75f);
    QCoreApplication::processEvents();
    EXPECT_GT(count.paints, 0);
    EXPECT_EQ(knob->geometry().left(), 85);

    count.paints = 0;
    // The value and position stay the same here, so a check on geometry alone would miss the new
    // picture.
    t.knob(Slider::Position).knob = QImage(8, 6, QImage::Format_RGB32); // a new skin's knob, same place
    t.knob(Slider::Position).knob.fill(Qt::red);
    s.setSlider(1, 0.75f);
    QCoreApplication::processEvents();
    EXPECT_GT(count.paints, 0);
    // grab renders the widgets itself, so it comes after the paint count has been checked.
    EXPECT_EQ(w.grab().toImage().pixel(88, 7), QColor(Qt::red).rgb());
}

TEST_F(SlidersTest, PositionFrameIsRepaintedOnlyWhenItShowsAnotherFrame)
{
    c.face().winSize = QSize(200, 60);
    c.face().mainPicture = QImage(200, 60, QImage::Format_RGB32);
    c.face().mainPicture.fill(Qt::black);
    c.face().resourcePicture = QImage(40, 100, QImage::Format_RGB32);
    for (int i = 0; i < 10; ++i) // frame i: a band of grey level 20 i
        for (int y = 10 * i; y < 10 * i + 10; ++y)
            for (int x = 0; x < 40; ++x)
                c.face().resourcePicture.setPixel(x, y, qRgb(20 * i, 20 * i, 20 * i));
    SliderFrames& f = c.face().sliderFrames[+Slider::Position];
    // The frame area lies right of the knob's furthest reach at 118, so the knob never covers the
    // pixel read at the end.
    f.rect = QRect(150, 40, 40, 10);
    f.first = QPoint(0, 0);
    f.step = QPoint(0, 10);
    f.count = 10;
    place(1, 10, 5, 100, 0);
    t.knob(Slider::Position).knob = QImage(8, 6, QImage::Format_RGB32);
    t.knob(Slider::Position).knob.fill(Qt::white);
    MainWindow w(mainWindowParts(c));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    s.setSlider(1, 0.5f);
    QCoreApplication::processEvents();
    QWidget* knob = w.childAt(QPoint(62, 7));
    ASSERT_NE(knob, nullptr);
    // Two counters are needed: the frame is drawn by the window itself, the knob by its own child
    // widget.
    PaintCount window;
    PaintCount count;
    w.installEventFilter(&window);
    knob->installEventFilter(&count);

    // The values end at 0.5039, which puts the knob at 60.39, still pixel 60. The tool-tip count
    // shows that the tip is not set again on each tick either.
    for (int i = 0; i < 40; ++i) // a second of monitor ticks: the same pixel, the same frame
        s.setSlider(1, 0.5f + float(i) / 10000.0f);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.paints, 0);
    EXPECT_EQ(count.paints, 0);
    EXPECT_EQ(count.tips, 0);

    s.setSlider(1, 0.9f); // frame 8
    QCoreApplication::processEvents();
    EXPECT_GT(window.paints, 0);
    // The pixel lies inside the frame area, and band 8 has the grey level 20 × 8 = 160.
    EXPECT_EQ(w.grab().toImage().pixel(160, 45), qRgb(160, 160, 160));
}

} // namespace
