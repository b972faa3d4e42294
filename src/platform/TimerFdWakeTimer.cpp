/*
 * Keeps one kernel alarm timer, which arm sets or replaces and disarm clears; both do nothing when
 * the descriptor could not be made. Expiry reaches the event loop through the notifier, and
 * m_armed tells armedAt whether the kernel's remaining time still counts.
 */
#include "platform/TimerFdWakeTimer.h"

#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>

namespace tonvik {

TimerFdWakeTimer::TimerFdWakeTimer()
{
    m_fd = ::timerfd_create(CLOCK_REALTIME_ALARM, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0)
        return; // EPERM without the capability, EINVAL without the clock
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        uint64_t expired = 0; // the machine is awake: the clock tick does the rest
        // Left unread, the descriptor stays readable and the notifier fires again and again.
        [[maybe_unused]] ssize_t n = ::read(m_fd, &expired, sizeof expired);
        m_armed = false;
    });
}

TimerFdWakeTimer::~TimerFdWakeTimer()
{
    // Goes before the close, so it never watches a closed descriptor.
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

void TimerFdWakeTimer::arm(const QDateTime& at, int)
{
    if (m_fd < 0)
        return;
    itimerspec spec{};
    // Zero would disarm the timer; 1 is long past and expires at once.
    spec.it_value.tv_sec = time_t(std::max<qint64>(1, at.toSecsSinceEpoch()));
    m_armed = ::timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &spec, nullptr) == 0;
}

void TimerFdWakeTimer::disarm()
{
    if (m_fd < 0)
        return;
    itimerspec off{};
    ::timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &off, nullptr);
    m_armed = false;
}

qint64 TimerFdWakeTimer::armedAt() const
{
    itimerspec now{};
    if (!m_armed || ::timerfd_gettime(m_fd, &now) != 0)
        return 0;
    if (now.it_value.tv_sec == 0 && now.it_value.tv_nsec == 0)
        return 0;
    timespec real{};
    ::clock_gettime(CLOCK_REALTIME, &real);
    // timerfd_gettime tells the time left; rounded to whole seconds.
    const qint64 ns = qint64(real.tv_nsec) + qint64(now.it_value.tv_nsec);
    // At 10.7 s with 5.2 s left, ns is 900000000 and the result 10 + 5 + 1 = 16.
    return qint64(real.tv_sec) + qint64(now.it_value.tv_sec) + (ns + 500000000) / 1000000000;
}

} // namespace tonvik
