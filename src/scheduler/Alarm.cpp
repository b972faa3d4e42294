#include "scheduler/Alarm.h"

#include "scheduler/AlarmFade.h"

#include "common/Config.h"
#include "common/NumberText.h"
#include "common/Paths.h"
#include "common/ProgramDirs.h"
#include "platform/SinkLevels.h"
#include "playback/Playback.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistOps.h"

#include <QStringList>
#include <QtDebug>

#include <algorithm>
#include <utility>

namespace tonvik {

Alarm::Alarm(const Parts& p)
    : m_cfg(p.cfg),
      m_dirs(p.dirs),
      m_sink(p.sink),
      m_playback(p.playback),
      m_playlist(p.playlist),
      m_pl(p.pl),
      m_fade(p.fade),
      m_tone(p.engines, p.volume)
{
    m_startLimit.setSingleShot(true);
    connect(&m_startLimit, &QTimer::timeout, this, [this] {
        // A stream that has not started by now is given up: the tone sounds.
        if (!m_playback.opening())
            return;
        m_startGivenUp = true;
        m_playback.stop();
    });
    m_testEnd.setSingleShot(true);
    connect(&m_testEnd, &QTimer::timeout, this, &Alarm::stopTest);
    // The user's stop (or the fade-out's end) ends the tone, and so does any
    // other track starting.
    connect(&m_playback, &Playback::stopped, &m_tone, &AlarmTone::stop);
    connect(&m_tone, &AlarmTone::silent, this, &Alarm::toneSilent);
    connect(&m_playback, &Playback::trackChanging, &m_tone, &AlarmTone::stop);
    connect(&m_playback, &Playback::stateChanged, this, [this] { m_tone.setMuted(m_playback.state().mute); });
}

void Alarm::tick()
{
    m_tone.followLevel();
    // The alarm is over once nothing of it sounds: the user's stop or pause,
    // the fade-out's end.
    if (m_on && !m_playback.opening() && !m_playback.sounding() && !m_tone.playing())
        end();
}

int Alarm::fadeInMs() const
{
    return std::clamp<int>(m_cfg.alarmFade, 0, kMaxFadeSeconds) * 1000;
}

QString Alarm::presetPlaylist(int n) const
{
    if (n < 1)
        return {};
    QString dir = m_cfg.visPlPath.isEmpty() ? m_dirs.programDir() : m_cfg.visPlPath;
    QStringList names, paths;
    scanDir(dir, names, paths, QStringLiteral("M3U PLS"), m_cfg.friendly());
    return n <= paths.size() ? paths[n - 1] : QString();
}

void Alarm::switchOn(int preset, const Started& then)
{
    start(preset, fadeInMs(), then);
}

void Alarm::start(int preset, int fadeMs, const Started& then)
{
    // Someone is listening already: leave their music alone.
    if (m_playback.sounding() && !m_fade.fadingOut()) {
        if (then)
            then(false);
        return;
    }

    float target;
    if (m_fade.active()) {
        target = m_fade.restoreLevel();
        m_fade.drop();
    } else {
        if (m_playback.state().mute)
            m_playback.toggleMute(); // an alarm that cannot be heard wakes nobody
        target = m_playback.state().volume;
    }

    // A preset past the end of the folder's listing plays the current playlist.
    const QString list = presetPlaylist(preset);
    if (!list.isEmpty()) {
        m_playlist.clear();
        m_playlist.read(list);
        m_playback.selectTrack(1);
    }
    // The ramp starts before the track, so the first sound is quiet and a tick
    // that runs inside play steps the ramp instead of following the mixer.
    m_fade.start(AlarmFade::Direction::In, 0, target, target, fadeMs);
    // A sleeper must not be left in silence by one broken entry, nor by all.
    m_startGivenUp = false;
    if (m_pl.isEmpty()) {
        afterStart(PlayableSearch(), target, then);
        return;
    }
    m_startLimit.start(m_startLimitMs);
    m_playback.playFirstPlayable(
        true, [this, target, then](const PlayableSearch& found) { afterStart(found, target, then); });
}

void Alarm::afterStart(const PlayableSearch& found, float target, const Started& then)
{
    m_startLimit.stop();
    // A stop or another start of the user's own ends the alarm's start quietly.
    const bool userTookOver = found.cancelled && !std::exchange(m_startGivenUp, false);
    if (!found.played && (userTookOver || !soundTone())) {
        m_fade.drop();
        m_fade.setLevel(target);
        if (then)
            then(false);
        return;
    }
    // The ramp counts from the first sound, however long the start took, and
    // the track start may have set a level of its own.
    m_fade.restartIn();
    begin();
    if (then)
        then(true);
}

bool Alarm::soundTone()
{
    QString why;
    if (m_tone.start(&why)) {
        emit statusShown(QStringLiteral("No entry could be played: alarm tone"));
        return true;
    }
    toneSilent(why);
    return false;
}

void Alarm::toneSilent(const QString& why)
{
    const QString text = QStringLiteral("The alarm is silent: no sound output could be opened (%1)").arg(why);
    qWarning().noquote() << text;
    emit statusShown(QStringLiteral("No sound output: alarm silent"));
    emit silent(text);
}

void Alarm::begin()
{
    m_on = true;
    // A desktop muted or turned right down overnight would sleep through it.
    if (m_sink && m_cfg.alarmUnmute == 1)
        m_sink->raise(kQuietSink, std::clamp<int>(m_cfg.alarmFloor, 20, 100) / 100.0);
}

void Alarm::end()
{
    m_testing = false; // a test ended by the user's own stop is over too
    m_testEnd.stop();
    m_tone.stop();
    if (!std::exchange(m_on, false))
        return;
    if (m_sink)
        m_sink->restore();
}

void Alarm::test(const QString& entry)
{
    stopTest();
    // The alarm as it would sound, not what plays now.
    m_fade.finish();
    if (m_playback.state().playing)
        m_playback.stop();
    start(roundToInt16(leadingNumber(midText(entry, 15))), kTestFadeMs, [this](bool on) {
        m_testing = on;
        if (on)
            m_testEnd.start(kTestMs);
    });
}

void Alarm::stopTest()
{
    if (!std::exchange(m_testing, false))
        return;
    m_testEnd.stop();
    m_fade.finish(); // the level back where the user has it
    m_playback.stop();
    end();
}

void Alarm::switchOff()
{
    if (m_fade.fadingOut())
        return;

    const bool wasFading = m_fade.active();
    const float restore = wasFading ? m_fade.restoreLevel() : m_playback.state().volume;
    const float from = wasFading ? m_fade.level() : restore;
    m_fade.drop();

    const PlaybackState& ps = m_playback.state();
    if ((ps.playing && !ps.paused) || m_tone.playing()) {
        m_fade.start(AlarmFade::Direction::Out, from, 0, restore, std::min(kFadeOutMs, fadeInMs()));
        return;
    }
    if (ps.playing)
        m_playback.stop(); // paused: nothing to fade
    if (wasFading)
        m_fade.setLevel(restore);
}

} // namespace tonvik
