// Stop, pause, track steps, seeks and the play modes.
#include "playback/Playback.h"

#include "common/NumberText.h"
#include "platform/MediaEngine.h"

#include <algorithm>

namespace tonvik {

void Playback::stop()
{
    stopSound();
    dropOpen(); // after the stop is told: a search's caller sees nothing playing
}

void Playback::stopSound()
{
    releaseEngine();
    emit stopped();
    m_lastTimeText.clear(); // the time shows nothing now; the next tick must write it
    m_state.paused = false;
    m_state.playing = false;
    emit stateChanged();
}

void Playback::togglePause()
{
    // During an open the pause is only noted: the track opens and stands
    // paused at its start (a press just after Next must not stop the player).
    if (m_phase == Phase::Open) {
        if (m_state.paused)
            m_engine->play();
        else
            m_engine->pause();
    }
    m_state.paused = !m_state.paused;
    emit stateChanged();
}

void Playback::playPause()
{
    if (opening() || m_state.playing)
        togglePause();
    else
        play();
}

void Playback::reverse()
{
    playFrom(roundToInt32(m_state.elapsed - 10));
}

void Playback::forward()
{
    playFrom(roundToInt32(m_state.elapsed + 10));
}

void Playback::nextTrack()
{
    dropOpen();
    m_state.current = stepCurrent(m_state.current, 1);
    startEntry();
}

void Playback::prevTrack()
{
    dropOpen();
    m_state.current = stepCurrent(m_state.current, -1);
    startEntry();
}

void Playback::playFrom(int32_t seconds)
{
    // Asked while the track opens (a remote's seek right after Next): it
    // starts there, once its length is known.
    if (m_phase == Phase::Opening && !m_state.internetFile) {
        m_openFor.seek = !m_openFor.resume;
        m_openFor.position = std::max(0, seconds);
        return;
    }
    // A stream without a length cannot be sought.
    if (m_phase != Phase::Open || m_state.songLength <= 0)
        return;
    const double to = seekTarget(seconds);
    if (!reopenLinedUp(to))
        m_engine->setPosition(to);
    // Read before the next tick (the media controls' position after a seek):
    // where the track is now, not where it stood.
    m_state.elapsed = to;
}

double Playback::seekTarget(double seconds) const
{
    if (seconds < 0)
        return 0;
    if (seconds > m_state.songLength)
        return std::max(0.0, roundEven(m_state.songLength - 1));
    return seconds;
}

void Playback::repeatAb(bool setBShown)
{
    if (!setBShown && m_state.repeatFrom > 0) {
        if (m_state.repeatTo == 0) {
            setRepeatB();
        } else {
            m_state.repeatFrom = 0;
            m_state.repeatTo = 0;
        }
    } else {
        m_state.repeatFrom = roundToInt32(m_state.elapsed);
        m_state.repeatTo = 0;
    }
    emit stateChanged();
}

void Playback::setRepeatB()
{
    m_state.repeatTo = roundToInt32(m_state.elapsed);
    emit stateChanged();
}

void Playback::toggleIntro()
{
    m_state.intro = !m_state.intro;
    emit stateChanged();
}

void Playback::toggleStopAfterTrack()
{
    m_state.stopAfterTrack = !m_state.stopAfterTrack;
    emit stateChanged();
}

void Playback::toggleRepeat()
{
    m_state.repeat = !m_state.repeat;
    emit stateChanged();
}

void Playback::toggleShuffle()
{
    m_state.random = !m_state.random;
    m_state.shuffle = !m_state.shuffle;
    m_shuffleDraw = 0;
    emit stateChanged();
}

void Playback::toggleShowsRemaining()
{
    m_state.showsRemaining = !m_state.showsRemaining;
}

} // namespace tonvik
