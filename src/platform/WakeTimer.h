#pragma once
#include <QDateTime>

namespace tonvik {

// Asks the machine to wake from suspend for the next on time of the on/off
// list and, where the system can, to start the player then if it is not
// running.
class WakeTimer {
public:
    virtual ~WakeTimer() = default;
    // True when an armed timer wakes the machine from sleep.
    virtual bool wakes() const = 0;
    // Wakes the machine at `at`; where it can, starts the player then (when
    // it is not running) for entry `entry` (1-based) of the on/off list.
    // Replaces the request before.
    virtual void arm(const QDateTime& at, int entry) = 0;
    virtual void disarm() = 0;
};

} // namespace tonvik
