// The timerfd on CLOCK_REALTIME_ALARM, where this process may make one.
#include "platform/TimerFdWakeTimer.h"

#include <gtest/gtest.h>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace tonvik;

// Arms the wake timer an hour ahead, moves it ten minutes later and disarms it, reading armedAt
// back after each step, where 0 means not armed. If the timer cannot be made, the test skips and
// gives the system's reason.
TEST(TimerFdWakeTimer, ArmsTheAlarmClockAtTheTimeAndDisarms)
{
    TimerFdWakeTimer timer;
    if (!timer.available()) {
        const int probe = ::timerfd_create(CLOCK_REALTIME_ALARM, TFD_CLOEXEC);
        // Taken straight after the probe, since a later call such as close may overwrite errno.
        const int why = errno;
        if (probe >= 0)
            ::close(probe);
        GTEST_SKIP() << "this process may not use CLOCK_REALTIME_ALARM (" << std::strerror(why)
                     << "): it needs CAP_WAKE_ALARM, which the TONVIK_WAKE_ALARM install option grants";
    }
    EXPECT_TRUE(timer.wakes());
    EXPECT_EQ(timer.armedAt(), 0);
    const QDateTime at = QDateTime::currentDateTime().addSecs(3600);
    timer.arm(at, 2);
    EXPECT_NEAR(double(timer.armedAt()), double(at.toSecsSinceEpoch()), 1.0);
    timer.arm(at.addSecs(600), 1); // a new on time replaces it
    EXPECT_NEAR(double(timer.armedAt()), double(at.toSecsSinceEpoch() + 600), 1.0);
    timer.disarm();
    EXPECT_EQ(timer.armedAt(), 0);
}
