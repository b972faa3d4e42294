/*
 * Moves the wave volume in a straight line between two levels. Each step works out the level from
 * the time passed instead of adding to the last one, so late ticks do not stretch the ramp.
 */
#include "scheduler/AlarmFade.h"

#include "platform/Clock.h"
#include "playback/Playback.h"

namespace tonvik {

float AlarmFade::Ramp::level(qint64 nowMs) const
{
    if (done(nowMs))
        return to;
    // Halfway through a 10000 ms fade from 0.8 to 0, part is 0.5 and the level 0.4. A duration of
    // 0 counts as done above and never reaches the division.
    float part = float(elapsedMs(nowMs)) / float(durationMs);
    return from + (to - from) * part;
}

AlarmFade::AlarmFade(Clock& clock, Playback& playback) : m_clock(clock), m_playback(playback) {}

void AlarmFade::setLevel(float level)
{
    m_level = level;
    m_playback.setWaveVolume(level);
}

void AlarmFade::start(Direction direction, float from, float to, float restore, int ms)
{
    m_ramp.direction = direction;
    m_ramp.startMs = m_clock.steadyMs();
    m_ramp.durationMs = ms;
    m_ramp.from = from;
    m_ramp.to = to;
    m_ramp.restore = restore;
    m_ramp.knob = m_playback.state().volume;
    if (ms <= 0)
        finish();
    else
        setLevel(from);
}

void AlarmFade::step(qint64 steadyMs)
{
    // The volume knob moved (mouse, keys, mute): the level is the user's now.
    if (m_playback.state().volume != m_ramp.knob) {
        drop();
        return;
    }
    if (m_ramp.done(steadyMs))
        finish();
    else
        setLevel(m_ramp.level(steadyMs));
}

void AlarmFade::finish()
{
    if (!active())
        return;
    // Copied because drop() wipes the ramp. The level is restored after the stop, so a faded-out
    // track does not jump back to full volume.
    Ramp r = m_ramp;
    drop();
    if (r.direction == Direction::Out)
        m_playback.stop();
    setLevel(r.restore);
}

void AlarmFade::restartIn()
{
    if (m_ramp.direction != Direction::In)
        return;
    m_ramp.startMs = m_clock.steadyMs();
    setLevel(m_ramp.from);
}

} // namespace tonvik
