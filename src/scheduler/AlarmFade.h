#pragma once
#include <QtGlobal>

namespace tonvik {
class Clock;
class Playback;

// The alarm's volume ramp, stepped by the clock tick and timed on the steady
// clock: a clock set back or forward during the ramp goes on from the level
// reached. Moving the volume knob hands the level back to the user.
class AlarmFade {
public:
    enum class Direction { None, In, Out };

    AlarmFade(Clock& clock, Playback& playback);

    // A ramp from `from` to `to` over `ms`, the volume left at `restore` (the
    // level the user chose) when it ends; with no time, straight to its end.
    void start(Direction direction, float from, float to, float restore, int ms);
    void step(qint64 steadyMs); // one clock tick
    // Ends a running ramp at once at the user's level; a fade-out stops.
    void finish();
    // Forgets the ramp, the level staying where it is.
    void drop() { m_ramp = Ramp(); }
    // A fade-in counts from now, back at its start level.
    void restartIn();
    void setLevel(float level);

    bool active() const { return m_ramp.direction != Direction::None; }
    bool fadingOut() const { return m_ramp.direction == Direction::Out; }
    float level() const { return m_level; }               // the level the ramp asked for last
    float restoreLevel() const { return m_ramp.restore; } // the user's level

private:
    struct Ramp {
        Direction direction = Direction::None;
        qint64 startMs = 0; // on the steady clock
        int durationMs = 0;
        float from = 0, to = 0;
        float restore = 0;
        float knob = 0; // the volume when the ramp began: a change means the user took over

        // The tick that began the ramp read its time before it began (the
        // window was shown and the track started in between): that is the
        // very start.
        qint64 elapsedMs(qint64 nowMs) const { return qMax<qint64>(0, nowMs - startMs); }
        bool done(qint64 nowMs) const { return elapsedMs(nowMs) >= durationMs; }
        float level(qint64 nowMs) const;
    };

    Clock& m_clock;
    Playback& m_playback;
    Ramp m_ramp;
    float m_level = 0;
};

} // namespace tonvik
