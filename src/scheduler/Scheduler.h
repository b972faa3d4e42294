#pragma once

namespace tonvik {
struct Core;

// The clock tick, the date text, the weekly on/off list and the snooze.
class Scheduler {
public:
    explicit Scheduler(Core& c) : c(c) {}
    void Tick(); // one Timer2 tick
    void MakeDayStr();
    void LoadAutoList();
    void SaveAutoList();

private:
    Core& c;
};

} // namespace tonvik
