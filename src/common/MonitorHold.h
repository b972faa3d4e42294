#pragma once

namespace tonvik {

// What runs on a timer and may be held still while something else works on
// what it shows: the playback monitor. Only a MonitorHold holds it, so every
// hold ends.
class HoldableMonitor {
protected:
    ~HoldableMonitor() = default;

private:
    friend class MonitorHold;
    virtual void hold() = 0;
    virtual void release() = 0;
};

// Keeps the playback monitor from running while it lives (a skin load, a drag
// of the position knob); the last hold to end starts it again.
class MonitorHold {
public:
    explicit MonitorHold(HoldableMonitor& m) : m_monitor(m) { m_monitor.hold(); }
    ~MonitorHold() { m_monitor.release(); }
    MonitorHold(const MonitorHold&) = delete;
    MonitorHold& operator=(const MonitorHold&) = delete;

private:
    HoldableMonitor& m_monitor;
};

} // namespace tonvik
