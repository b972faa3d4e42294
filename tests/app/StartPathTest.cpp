/*
 * Covers two steps on the way to the first window: choosing a bus address to start with, and
 * holding work back until the window has been painted. The first is a plain function checked with
 * a table. The second needs a running event loop, which RunEventsFor supplies for a limited time.
 */
#include "app/AfterFirstPaint.h"
#include "app/SessionBus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace tonvik;

TEST(SessionBus, StartAddressOnlyWhenNoBusCanBeFound)
{
    QTemporaryDir withBus, withoutBus;
    // Opening it for writing creates the file. An ordinary file named "bus" is enough to count as
    // found.
    QFile socket(withBus.filePath("bus"));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    const QByteArray with = withBus.path().toLocal8Bit(), without = withoutBus.path().toLocal8Bit();
    struct Case {
        QByteArray address, runtime, expected;
    } cases[] = {
        {"unix:path=/run/user/1000/bus", without, ""},
        {"", with, ""},
        {"", without, "unix:path=" + without + "/bus"},
        {"", "", "unix:path=/nonexistent/bus"},
    };
    // An empty result means there is nothing to set, because an address is given or a bus file
    // exists. Otherwise the result names a path where no socket is, under the runtime directory
    // or, without one, under /nonexistent.
    for (const Case& k : cases)
        EXPECT_EQ(SessionBusStartAddress(k.address, k.runtime), k.expected) << k.address.constData() << " " << k.runtime.constData();
}

namespace {
// Returns when the condition holds or the time is up without saying which, so the caller has to
// check the condition again.
void RunEventsFor(int ms, const std::function<bool()>& until)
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
    RunEventsFor(2000, [&] { return ran.size() == 2; });
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    after.add([&] { ran.push_back(3); }); // after the paint: soon, not at once
    EXPECT_EQ(ran.size(), 2u);
    RunEventsFor(2000, [&] { return ran.size() == 3; });
    EXPECT_EQ(ran.size(), 3u);
}

TEST(AfterFirstPaint, AHiddenWindowDoesNotHoldTheWorkBack)
{
    QWidget w;
    // The window is never shown, so no paint will come, and the work has to run without one.
    AfterFirstPaint after(w);
    bool ran = false;
    after.add([&] { ran = true; });
    RunEventsFor(200, [&] { return ran; });
    EXPECT_TRUE(ran);
}
