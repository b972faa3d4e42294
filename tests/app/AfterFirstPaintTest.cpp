/*
 * Checks that work queued with AfterFirstPaint is held until a shown window has painted, runs in
 * the order it was added, and is not held back by a window that stays hidden. The tests queue
 * lambdas that leave a trace, then run the event loop until the trace appears or time runs out.
 */
#include "app/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace tonvik;

namespace {
// Ends at the condition or at the time limit, whichever comes first, so a failing test stops
// instead of hanging. It does not report which one it was: callers check the result themselves.
void runEventsFor(int ms, const std::function<bool()>& until)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && !until())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
} // namespace

TEST(AfterFirstPaint, WorkWaitsForThePaintOfAShownWindowAndRunsInOrder)
{
    QWidget w;
    w.resize(40, 30);
    w.show();
    AfterFirstPaint after(w);
    std::vector<int> ran;
    after.add([&] { ran.push_back(1); });
    after.add([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty()); // nothing runs inside add
    runEventsFor(2000, [&] { return ran.size() == 2; });
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    after.add([&] { ran.push_back(3); }); // after the paint: soon, not at once
    EXPECT_EQ(ran.size(), 2u);
    runEventsFor(2000, [&] { return ran.size() == 3; });
    EXPECT_EQ(ran.size(), 3u);
}

TEST(AfterFirstPaint, AHiddenWindowDoesNotHoldTheWorkBack)
{
    QWidget w;
    AfterFirstPaint after(w);
    bool ran = false;
    after.add([&] { ran = true; });
    runEventsFor(200, [&] { return ran; });
    EXPECT_TRUE(ran);
}

TEST(AfterFirstPaint, WorkAddedBeforeTheWindowIsShownWaitsForItsPaint)
{
    QWidget w;
    w.resize(40, 30);
    AfterFirstPaint after(w);
    bool ran = false, paintedFirst = false;
    struct Watch : QObject {
        bool* painted;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                *painted = true;
            // False passes the event on to the window; true would swallow the paint the test waits
            // for.
            return false;
        }
    } watch;
    bool painted = false;
    watch.painted = &painted;
    w.installEventFilter(&watch);
    after.add([&] {
        ran = true;
        // Copied at the moment the work runs, so a paint that comes later cannot make the test
        // pass.
        paintedFirst = painted;
    });
    w.show(); // start-up shows the window after the work is queued
    runEventsFor(2000, [&] { return ran; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(paintedFirst);
}
