#pragma once
#include <QDateTime>

namespace tonvik {

// A volume ramp over the time of day, stepped by the clock tick so that a
// test moves it by setting the clock.
struct Fade {
    enum class Dir { None, In, Out };
    Dir dir = Dir::None;
    QDateTime start;
    long startTick = 0; // the clock tick during which the ramp began
    int durationMs = 0;
    float from = 0, to = 0;
    float restore = 0; // the level the user chose; where the volume is left at the end
    float knob = 0;    // slider 2 when the ramp began: a change means the user took over

    bool active() const { return dir != Dir::None; }

    // Milliseconds into the ramp for a time read during the given tick. The
    // tick that began the ramp may hold a time read before it began (the
    // window was shown and the track started in between): that is the very
    // start, not a clock set back.
    qint64 elapsedMs(const QDateTime& now, long tick) const
    {
        qint64 ms = start.msecsTo(now);
        if (ms < 0 && tick == startTick)
            return 0;
        return ms;
    }

    // A clock set back, or moved on past the end (suspend), ends the ramp.
    bool done(const QDateTime& now, long tick) const
    {
        qint64 ms = elapsedMs(now, tick);
        return ms < 0 || ms >= durationMs;
    }

    float level(const QDateTime& now, long tick) const
    {
        if (done(now, tick))
            return to;
        float part = float(elapsedMs(now, tick)) / float(durationMs);
        return from + (to - from) * part;
    }
};

} // namespace tonvik
