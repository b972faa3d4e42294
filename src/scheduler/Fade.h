#pragma once
#include <QDateTime>

namespace tonvik {

// A volume ramp over the time of day, stepped by the clock tick so that a
// test moves it by setting the clock.
struct Fade {
    enum class Dir { None, In, Out };
    Dir dir = Dir::None;
    QDateTime start;
    int durationMs = 0;
    float from = 0, to = 0;
    float restore = 0; // the level the user chose; where the volume is left at the end
    float knob = 0;    // slider 2 when the ramp began: a change means the user took over

    bool active() const { return dir != Dir::None; }

    // A clock set back, or moved on past the end (suspend), ends the ramp.
    bool done(const QDateTime& now) const
    {
        qint64 ms = start.msecsTo(now);
        return ms < 0 || ms >= durationMs;
    }

    float level(const QDateTime& now) const
    {
        if (done(now))
            return to;
        float part = float(start.msecsTo(now)) / float(durationMs);
        return from + (to - from) * part;
    }
};

} // namespace tonvik
