#pragma once
#include <QString>

namespace tonvik {

// Keeps the machine from idling to sleep while an alarm is due.
class SleepInhibitor {
public:
    virtual ~SleepInhibitor() = default;
    // Holds the machine awake for the reason given; a new reason replaces the old.
    virtual void hold(const QString& why) = 0;
    virtual void release() = 0;
};

} // namespace tonvik
