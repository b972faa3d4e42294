/*
 * Passes each request to both wake-up timers, skipping one that is null. They work independently,
 * and one that can wake the machine is enough for wakes().
 */
#include "platform/WakeTimerSet.h"

#include "platform/SystemdWakeTimer.h"
#include "platform/TimerFdWakeTimer.h"

namespace tonvik {

WakeTimerSet::WakeTimerSet(std::unique_ptr<SystemdWakeTimer> systemd, std::unique_ptr<TimerFdWakeTimer> timerFd)
    : m_systemd(std::move(systemd)), m_timerFd(std::move(timerFd))
{
}

// Stands here because unique_ptr needs the complete timer classes to delete them.
WakeTimerSet::~WakeTimerSet() = default;

bool WakeTimerSet::wakes() const
{
    return (m_systemd && m_systemd->wakes()) || (m_timerFd && m_timerFd->wakes());
}

void WakeTimerSet::arm(const QDateTime& at, int entry)
{
    if (m_systemd)
        m_systemd->arm(at, entry);
    if (m_timerFd)
        m_timerFd->arm(at, entry);
}

void WakeTimerSet::disarm()
{
    if (m_systemd)
        m_systemd->disarm();
    if (m_timerFd)
        m_timerFd->disarm();
}

} // namespace tonvik
