#pragma once
#include <QtGlobal>

namespace tonvik {

// A volume ramp, stepped by the clock tick and timed on the steady clock: a
// clock set back or forward during the ramp goes on from the level reached.
struct Fade {
    enum class Dir { None, In, Out };
    Dir dir = Dir::None;
    qint64 startMs = 0; // on the steady clock
    int durationMs = 0;
    float from = 0, to = 0;
    float restore = 0; // the level the user chose; where the volume is left at the end
    float knob = 0;    // slider 2 when the ramp began: a change means the user took over

    bool active() const { return dir != Dir::None; }

    // Milliseconds into the ramp. The tick that began the ramp read its time
    // before it began (the window was shown and the track started in
    // between): that is the very start.
    qint64 elapsedMs(qint64 nowMs) const { return qMax<qint64>(0, nowMs - startMs); }

    bool done(qint64 nowMs) const { return elapsedMs(nowMs) >= durationMs; }

    float level(qint64 nowMs) const
    {
        if (done(nowMs))
            return to;
        float part = float(elapsedMs(nowMs)) / float(durationMs);
        return from + (to - from) * part;
    }
};

} // namespace tonvik
