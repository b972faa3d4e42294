#pragma once
#include "platform/WakeTimer.h"

#include <QObject>

class QSocketNotifier;

namespace tonvik {

// A timerfd on CLOCK_REALTIME_ALARM: the kernel wakes the machine for it.
// Only a program holding CAP_WAKE_ALARM may make one (the install option
// TONVIK_WAKE_ALARM grants it to the installed binary); without it, or
// without the clock, available() is false and nothing happens. It lives with
// the program: it cannot start the player.
class TimerFdWakeTimer : public QObject, public WakeTimer {
    Q_OBJECT
public:
    TimerFdWakeTimer();
    ~TimerFdWakeTimer() override;

    bool available() const { return m_fd >= 0; }
    bool wakes() const override { return available(); }
    void arm(const QDateTime& at, int entry) override;
    void disarm() override;
    // The time armed as the kernel holds it, in seconds since the epoch; 0
    // when none.
    qint64 armedAt() const;

private:
    int m_fd = -1;
    bool m_armed = false; // the kernel goes on telling a disarmed alarm timer's old time
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace tonvik
