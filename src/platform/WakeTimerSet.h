#pragma once
#include "platform/WakeTimer.h"

#include <memory>

namespace tonvik {

class SystemdWakeTimer;
class TimerFdWakeTimer;

// The ways this system offers, together: the user's systemd timer (which also
// starts the player when it is not running, and wakes the machine from
// systemd 254 on) and, where the program holds CAP_WAKE_ALARM, a timerfd on
// the alarm clock. Either may be missing.
class WakeTimerSet : public WakeTimer {
public:
    WakeTimerSet(std::unique_ptr<SystemdWakeTimer> systemd, std::unique_ptr<TimerFdWakeTimer> timerFd);
    ~WakeTimerSet() override;
    bool wakes() const override;
    void arm(const QDateTime& at, int entry) override;
    void disarm() override;

private:
    std::unique_ptr<SystemdWakeTimer> m_systemd;
    std::unique_ptr<TimerFdWakeTimer> m_timerFd;
};

} // namespace tonvik
