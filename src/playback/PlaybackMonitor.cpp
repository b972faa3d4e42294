// The playback monitor: the time shown, a stream's titles, and the end-of-track
// rules (intro, A-B, the end, stop after track).
#include "playback/Playback.h"

#include "common/NumberText.h"
#include "platform/MediaEngine.h"
#include "playlist/Playlist.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace tonvik {

namespace {

// The engine tells a stream's end and a gapless switch by signal, so a
// playing track needs the monitor only for what it shows: ten ticks a second
// keep the time and the knob current at a quarter of the wake-ups. A counted
// picture (its time is counted in ticks) and an A-B loop (the B point must
// not be overshot) keep the fine tick.
constexpr int kPlayingTickMs = 100;
constexpr int kFineTickMs = 25;
constexpr double kTickSeconds = kFineTickMs / 1000.0; // the counted time of a picture

} // namespace

void Playback::advance()
{
    if (m_pl.count() == 0) {
        // The list was cleared under the playing track: it ends here. Going
        // on would count current up at every tick, far past any entry.
        stop();
        return;
    }
    if (!m_state.repeat) {
        if (m_state.shuffle && m_pl.count() > 0) {
            m_state.current = int16_t(takeShuffleDraw());
        } else {
            m_state.current = stepCurrent(m_state.current, 1);
        }
    }
    // Nobody chose the next entry: one that cannot be played is passed over.
    playFirstPlayable(m_state.shuffle || m_state.repeat);
    if (m_state.stopAfterTrack)
        stop(); // the next entry is chosen and shown; an open under way is dropped
}

void Playback::onStreamEnded()
{
    // The end or a break is the monitor's to handle, by its own rules.
    if (m_state.playing && m_holds == 0)
        monitorTick();
}

void Playback::monitorTick()
{
    if (opening())
        return; // nothing plays yet
    if (!m_state.playing) {
        // Nothing to watch until a track starts, and play starts the monitor
        // again: idle ticks would only wake the program 40 times a second.
        m_monitor.stop();
        return;
    }
    const bool timed = m_state.output == PlaybackState::Output::Timed;
    const bool open = m_phase == Phase::Open;
    const int interval = timed || m_state.repeatTo > 0 ? kFineTickMs : kPlayingTickMs;
    if (m_monitor.interval() != interval)
        m_monitor.setInterval(interval);
    if (m_state.songLength <= 0) {
        if (!timed && open && m_state.internetFile)
            streamTick();
        // An address has no end to watch, but a stream that dropped has ended.
        if (!timed && open && m_engine->finished())
            advance();
        return;
    }

    if (!timed) {
        if (!open)
            return;
        m_state.elapsed = m_engine->position();
        if (m_engine->finished()) // ended early (decode error): like the end of the file
            m_state.elapsed = std::max(m_state.elapsed, m_state.songLength);
    } else {
        if (!m_timedPlay) // an entry that is not played: nothing to count
            return;
        if (!m_state.paused)
            m_state.elapsed += kTickSeconds;
    }

    m_state.remain = m_state.songLength - m_state.elapsed;
    announceTime(m_state.showsRemaining);
    emit positionChanged(float(std::floor(m_state.elapsed / m_state.songLength * 10000) / 10000));

    // Intro, A-B and the end all look at the position read above; an advance
    // in between may have started an entry shorter than it.
    if (m_state.intro && m_state.elapsed > 10)
        advance();
    if (m_state.repeatTo > 0 && m_state.elapsed >= m_state.repeatTo)
        playFrom(m_state.repeatFrom);
    if (m_state.elapsed >= m_state.songLength && !opening())
        advance();
}

void Playback::announceTime(bool remaining)
{
    m_state.timeShown = std::max<int32_t>(0, roundToInt32(remaining ? m_state.remain : m_state.elapsed));
    // Most ticks show the same second: the text is only made when it moved.
    if (m_state.timeShown == m_lastTimeShown && remaining == m_lastTimeRemaining && !m_lastTimeText.isEmpty())
        return;
    m_lastTimeShown = m_state.timeShown;
    m_lastTimeRemaining = remaining;
    QString text = minSecText(m_state.timeShown);
    if (remaining)
        text.prepend(u'-');
    if (text != m_lastTimeText) {
        m_lastTimeText = std::move(text);
        emit timeShown(m_state.timeShown, remaining);
    }
}

void Playback::streamTick()
{
    QString title, station;
    if (m_engine->takeStreamTitle(title, station)) {
        // The song the radio plays, with the station's name; the address
        // while it has told neither.
        QString name = title.isEmpty()     ? station
                       : station.isEmpty() ? title
                                           : title + QStringLiteral(" (") + station + u')';
        if (name.isEmpty())
            name = m_streamName;
        const int i = m_state.current - 1;
        if (i >= 0 && i < m_pl.count() && m_pl.path(i) == m_state.songPath)
            m_pl.setName(i, name);
        if (!station.isEmpty())
            m_streamName = station; // what the entry keeps once the stream ends
        if (name != m_state.songName) {
            m_state.songName = name;
            emit songRenamed(name);
        }
    }
    // A live stream has no end: its time counts up, its knob stays at the start.
    m_state.elapsed = m_engine->position();
    m_state.remain = 0;
    announceTime(false);
}

void Playback::endStream()
{
    // The entry keeps the station, not the song that was on when it stopped.
    if (!m_streamName.isEmpty())
        for (int i = 0; i < m_pl.count(); ++i)
            if (m_pl.path(i) == m_state.songPath && m_pl.name(i) == m_state.songName)
                m_pl.setName(i, m_streamName);
    m_streamName.clear();
}

} // namespace tonvik
