#include "scheduler/Scheduler.h"

#include "scheduler/AutoListFile.h"
#include "scheduler/CatchUp.h"
#include "scheduler/Snooze.h"

#include "common/ConfigOwner.h"
#include "common/Paths.h"
#include "common/ProgramDirs.h"
#include "common/TextCodec.h"
#include "common/NumberText.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/SinkLevels.h"
#include "platform/SleepInhibitor.h"
#include "platform/WakeTimer.h"
#include "playback/Playback.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistOps.h"

#include <QLocale>
#include <QtDebug>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace tonvik {

namespace {

// How far ahead the wake timer looks: the list is weekly.
constexpr int kWakeHorizonMinutes = 8 * 24 * 60;

QDateTime minuteOf(const QDateTime& t)
{
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
}

} // namespace

bool dayMatches(QChar code, const QString& weekdayLetter)
{
    if (weekdayLetter.size() != 1)
        return false;
    switch (code.unicode()) {
    case u'D': return QStringLiteral("MTWRF").contains(weekdayLetter);
    case u'N': return QStringLiteral("US").contains(weekdayLetter);
    case u'E': return true;
    default: return weekdayLetter == QString(code);
    }
}

QString makeAutoEntry(const QString& dayItem, const QString& onTime, const QString& offTime, const QString& preset)
{
    if (dayItem.isEmpty())
        return {}; // the columns would shift
    const QString five = QStringLiteral("     ");
    QString e = dayItem.left(1) + u' ' + (onTime + five).left(5) + u' ' + (offTime + five).left(5) + u' ' +
                formatNumber(leadingNumber(preset), QStringLiteral("00"));
    if (midText(e, 3, 11) == QLatin1String("00:00 00:00"))
        return {};
    return e;
}

QString clockLabelText(const QTime& t, int timeFmt)
{
    if (timeFmt == 1)
        return hourMinuteText(t, true) + QStringLiteral("   ");
    return hourMinuteText(t, false) + u' ' + amPmDesignator(t);
}

DayStrings makeDayStrings(const QDate& d)
{
    if (!d.isValid())
        return {};
    int w = d.dayOfWeek() % 7 + 1; // 1 = Sunday
    QString wd = midText(QStringLiteral("SunMonTueWedThuFriSat"), 3 * w - 2, 3);
    QString mon = midText(QStringLiteral("JanFebMarAprMayJunJulAugSepOctNovDec"), 3 * d.month() - 2, 3);
    return {wd + u' ' + mon + u' ' + signedNumberText(d.day()) + u',' + signedNumberText(d.year()), wd,
            midText(QStringLiteral("UMTWRFS"), w, 1)};
}

Scheduler::Scheduler(const Parts& p)
    : m_config(p.config),
      m_cfg(p.config.values()),
      m_dirs(p.dirs),
      m_clock(p.clock),
      m_dialogs(p.dialogs),
      m_inhibitor(p.inhibitor),
      m_sink(p.sink),
      m_wake(p.wake),
      m_playback(p.playback),
      m_playlist(p.playlist),
      m_pl(p.pl),
      m_tone(p.engines, p.volume),
      m_snooze(p.config, m_state.snoozeCount)
{
    m_clockTick.setInterval(200);
    connect(&m_clockTick, &QTimer::timeout, this, &Scheduler::tick);
    m_startLimit.setSingleShot(true);
    connect(&m_startLimit, &QTimer::timeout, this, [this] {
        // A stream that has not started by now is given up: the tone sounds.
        if (!m_playback.opening())
            return;
        m_startGivenUp = true;
        m_playback.stop();
    });
    // An on time that came while the user's own track opened looks again
    // once that open has answered.
    connect(&m_playback, &Playback::openEnded, this, [this] {
        if (m_onAfterOpen && !m_playback.opening())
            std::exchange(m_onAfterOpen, nullptr)();
    });
    m_testEnd.setSingleShot(true);
    connect(&m_testEnd, &QTimer::timeout, this, &Scheduler::stopTest);
    // The user's stop (or the fade-out's end) ends the tone, and so does any
    // other track starting.
    connect(&m_playback, &Playback::stopped, &m_tone, &AlarmTone::stop);
    connect(&m_tone, &AlarmTone::silent, this, &Scheduler::toneSilent);
    connect(&m_playback, &Playback::trackChanging, &m_tone, &AlarmTone::stop);
    connect(&m_playback, &Playback::stateChanged, this, [this] { m_tone.setMuted(m_playback.state().mute); });
}

QDateTime Scheduler::now() const
{
    return m_clock.now();
}

void Scheduler::tick()
{
    emit ticked();

    // The first tick of every minute does its work, however late it comes;
    // after a jump forward (suspend, clock set) the skipped minutes are worked
    // too, so an alarm slept through still goes off.
    const QDateTime t = now();
    const qint64 steady = m_clock.steadyMs();
    const QString key = t.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (key != m_lastMinute) {
        const QList<QDateTime> minutes = minutesToWork(m_lastWorked, t);
        m_lastMinute = key;
        m_lastWorked = t;
        minuteWork(t, minutes);
    } else {
        if (std::optional<QString> label = m_snooze.refresh())
            emit snoozeShown(*label);
        if (m_cfg.autoOnOff != m_inhibitAuto) // switched in the preferences: at once, not next minute
            updateInhibitor(t);
    }

    // A change in the desktop's mixer moves the knob first, so a fade sees the
    // level is the user's now.
    m_playback.followStream();
    if (m_fade.active())
        stepFade(steady);
    else
        volumeFollow();
    m_tone.followLevel();
    // The alarm is over once nothing of it sounds: the user's stop or pause,
    // the fade-out's end.
    if (m_alarmOn && !m_playback.opening() && !m_playback.sounding() && !m_tone.playing())
        endAlarm();
}

void Scheduler::minuteWork(const QDateTime& t, const QList<QDateTime>& minutes)
{
    emit minuteShown(t.time());
    // Any change of date, not only a tick at midnight: after a suspend over
    // midnight the day codes must match the new day.
    if (t.date() != m_shownDate)
        makeDayStr();
    if (m_cfg.autoOnOff == 1) {
        // Minutes slept through are worked in order, but only what is still
        // due at the end is done: an on time whose off time has come since
        // plays nothing.
        OnOff due;
        for (const QDateTime& m : minutes) {
            const QString minute = m.toString(QStringLiteral("HH:mm"));
            OnOff at;
            if (m_cfg.snooze == 1) {
                QString label;
                at.off = m_snooze.atMinute(minute, label);
                emit snoozeShown(label);
            }
            OnOff list = listAt(m_state.autoList, minute, weekdayLetterOf(m.date()));
            at.off = at.off || list.off;
            at.on = list.on;
            at.preset = list.preset;
            at.onAt = m;
            due.fold(at);
        }
        // An on time worked late sounds only so late (an off time still runs).
        const qint64 lateMinutes = due.on ? due.onAt.secsTo(minuteOf(t)) / 60 : 0;
        if (lateMinutes > std::clamp<int>(m_cfg.alarmLate, 0, kAlarmHorizonMinutes))
            due.on = false;
        const QString late = due.on && lateMinutes > 0 ? QStringLiteral("Alarm %1 (woke %2)")
                                                             .arg(due.onAt.toString(QStringLiteral("HH:mm")),
                                                                  t.toString(QStringLiteral("HH:mm")))
                                                       : QString();
        // Off first, so an on time at the same minute (one entry ending where
        // the next begins) wins.
        auto work = [this, due, late] {
            if (due.off)
                switchOff();
            if (due.on)
                switchOnWith(due.preset, fadeInMs(), [this, late](bool on) {
                    if (on && !late.isEmpty() && !m_tone.playing())
                        emit statusShown(late);
                });
        };
        // A track that is opening: an off time drops the open, an on time
        // waits to see whether it plays (and then leaves it alone).
        if (m_playback.opening() && due.off)
            m_playback.stop();
        if (m_playback.opening() && due.on)
            m_onAfterOpen = work;
        else if (due.off || due.on)
            work();
    }
    updateInhibitor(t);
}

void Scheduler::updateInhibitor(const QDateTime& t)
{
    updateWake(t); // the same moments: the list, Auto or the minute changed
    m_inhibitAuto = m_cfg.autoOnOff;
    const QString at = m_cfg.autoOnOff == 1 ? nextOnTime(m_state.autoList, t) : QString();
    if (at == m_inhibitedFor)
        return;
    m_inhibitedFor = at;
    if (at.isEmpty())
        m_inhibitor.release();
    else
        m_inhibitor.hold(QStringLiteral("Alarm at ") + at);
}

void Scheduler::updateWake(const QDateTime& t)
{
    if (!m_wake)
        return;
    const NextAlarm next = m_cfg.autoOnOff == 1 ? nextAlarm(m_state.autoList, t, kWakeHorizonMinutes) : NextAlarm();
    // A minute early: the machine and the player are up when it is due.
    const QDateTime at = next.at.isValid() ? next.at.addSecs(-60) : QDateTime();
    if (at == m_wakeAt && next.entry == m_wakeEntry)
        return;
    m_wakeAt = at;
    m_wakeEntry = next.entry;
    if (at.isValid())
        m_wake->arm(at, next.entry);
    else
        m_wake->disarm();
}

bool Scheduler::wakesFromSleep() const
{
    return m_wake && m_wake->wakes();
}

void Scheduler::makeDayStr()
{
    const QDate d = now().date();
    DayStrings s = makeDayStrings(d);
    if (s.weekdayLetter.isEmpty())
        return;
    emit dayShown(s);
    m_state.weekdayLetter = s.weekdayLetter;
    m_shownDate = d;
}

void Scheduler::volumeFollow()
{
    m_playback.followDeviceVolume();
}

// --- On and off -----------------------------------------------------------

void Scheduler::setLevel(float level)
{
    m_level = level;
    m_playback.setWaveVolume(level);
}

void Scheduler::startFade(Fade::Dir dir, float from, float to, float restore, int ms)
{
    m_fade.dir = dir;
    m_fade.startMs = m_clock.steadyMs();
    m_fade.durationMs = ms;
    m_fade.from = from;
    m_fade.to = to;
    m_fade.restore = restore;
    m_fade.knob = m_playback.state().volume;
    if (ms <= 0)
        finishFade(); // no fade: straight to where it ends
    else
        setLevel(from);
}

int Scheduler::fadeInMs() const
{
    return std::clamp<int>(m_cfg.alarmFade, 0, kMaxFadeSeconds) * 1000;
}

void Scheduler::stepFade(qint64 steadyMs)
{
    // The volume knob moved (mouse, keys, mute): the level is the user's now.
    if (m_playback.state().volume != m_fade.knob) {
        m_fade = Fade();
        return;
    }
    if (m_fade.done(steadyMs))
        finishFade();
    else
        setLevel(m_fade.level(steadyMs));
}

void Scheduler::finishFade()
{
    if (!m_fade.active())
        return;
    Fade f = m_fade;
    m_fade = Fade();
    if (f.dir == Fade::Dir::Out)
        m_playback.stop();
    setLevel(f.restore);
}

QString Scheduler::presetPlaylist(int n) const
{
    if (n < 1)
        return {};
    QString dir = m_cfg.visPlPath.isEmpty() ? m_dirs.programDir() : m_cfg.visPlPath;
    QStringList names, paths;
    scanDir(dir, names, paths, QStringLiteral("M3U PLS"), m_cfg.friendly());
    return n <= paths.size() ? paths[n - 1] : QString();
}

void Scheduler::switchOn(int preset)
{
    switchOnWith(preset, fadeInMs());
}

void Scheduler::switchOnWith(int preset, int fadeMs, const Started& then)
{
    emit bringBackRequested();
    // Someone is listening already: leave their music alone.
    if (m_playback.sounding() && !fadingOut()) {
        if (then)
            then(false);
        return;
    }

    float target;
    bool wasFading = m_fade.active();
    if (wasFading) {
        target = m_fade.restore;
        m_fade = Fade();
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
    startFade(Fade::Dir::In, 0, target, target, fadeMs);
    // A sleeper must not be left in silence by one broken entry, nor by all.
    m_startGivenUp = false;
    if (m_pl.isEmpty()) {
        afterAlarmStart(PlayableSearch(), target, then);
        return;
    }
    m_startLimit.start(m_startLimitMs);
    m_playback.playFirstPlayable(
        true, [this, target, then](const PlayableSearch& found) { afterAlarmStart(found, target, then); });
}

void Scheduler::afterAlarmStart(const PlayableSearch& found, float target, const Started& then)
{
    m_startLimit.stop();
    // A stop or another start of the user's own ends the alarm's start quietly.
    const bool userTookOver = found.cancelled && !std::exchange(m_startGivenUp, false);
    if (!found.played && (userTookOver || !soundTone())) {
        m_fade = Fade();
        setLevel(target);
        if (then)
            then(false);
        return;
    }
    if (m_fade.dir == Fade::Dir::In) {
        // The ramp counts from the first sound, however long the start took,
        // and the track start may have set a level of its own.
        m_fade.startMs = m_clock.steadyMs();
        setLevel(m_fade.from);
    }
    beginAlarm();
    if (then)
        then(true);
}

bool Scheduler::soundTone()
{
    QString why;
    if (m_tone.start(&why)) {
        emit statusShown(QStringLiteral("No entry could be played: alarm tone"));
        return true;
    }
    toneSilent(why);
    return false;
}

void Scheduler::toneSilent(const QString& why)
{
    const QString text = QStringLiteral("The alarm is silent: no sound output could be opened (%1)").arg(why);
    qWarning().noquote() << text;
    emit statusShown(QStringLiteral("No sound output: alarm silent"));
    emit alarmSilent(text);
}

void Scheduler::beginAlarm()
{
    m_alarmOn = true;
    // A desktop muted or turned right down overnight would sleep through it.
    if (m_sink && m_cfg.alarmUnmute == 1)
        m_sink->raise(kQuietSink, std::clamp<int>(m_cfg.alarmFloor, 20, 100) / 100.0);
}

void Scheduler::endAlarm()
{
    m_testing = false; // a test ended by the user's own stop is over too
    m_testEnd.stop();
    m_tone.stop();
    if (!std::exchange(m_alarmOn, false))
        return;
    if (m_sink)
        m_sink->restore();
}

void Scheduler::testEntry(const QString& entry)
{
    stopTest();
    // The alarm as it would sound, not what plays now.
    finishFade();
    if (m_playback.state().playing)
        m_playback.stop();
    switchOnWith(roundToInt16(leadingNumber(midText(entry, 15))), kTestFadeMs, [this](bool on) {
        m_testing = on;
        if (on)
            m_testEnd.start(kTestMs);
    });
}

void Scheduler::stopTest()
{
    if (!std::exchange(m_testing, false))
        return;
    m_testEnd.stop();
    finishFade(); // the level back where the user has it
    m_playback.stop();
    endAlarm();
}

void Scheduler::startedForAlarm(int entry)
{
    const QDateTime on =
        lastOnTime(m_state.autoList, entry, now(), std::clamp<int>(m_cfg.alarmLate, 0, kAlarmHorizonMinutes));
    if (!on.isValid())
        return; // still to come (the timer is a minute early): the clock does it
    // Worked at the first tick from just before it, as after a suspend.
    m_lastWorked = on.addSecs(-60);
    m_lastMinute.clear();
}

void Scheduler::switchOff()
{
    if (m_cfg.snoozeHide == 1)
        emit hideRequested();
    if (fadingOut())
        return;

    bool wasFading = m_fade.active();
    float restore = wasFading ? m_fade.restore : m_playback.state().volume;
    float from = wasFading ? m_level : restore;
    m_fade = Fade();

    const PlaybackState& ps = m_playback.state();
    if ((ps.playing && !ps.paused) || m_tone.playing()) {
        startFade(Fade::Dir::Out, from, 0, restore, std::min(kFadeOutMs, fadeInMs()));
        return;
    }
    if (ps.playing)
        m_playback.stop(); // paused: nothing to fade
    if (wasFading)
        setLevel(restore);
}

// --- The list file ----------------------------------------------------------

void Scheduler::loadAutoList()
{
    AlarmTone::toneFile(); // ready before an on time needs it
    m_state.autoList = AutoListFile::read(m_dirs);
}

bool Scheduler::saveAutoList(QString* why)
{
    QString failure;
    if (AutoListFile::write(m_dirs, m_state.autoList, &failure))
        return true;
    if (why)
        *why = failure;
    else
        m_dialogs.message(QStringLiteral("The on/off list could not be saved to ") + failure);
    return false;
}

// --- The preferences' actions -------------------------------------------------

bool Scheduler::addAutoEntry(QStringList& ooList, const QString& dayItem, const QString& onTime, const QString& offTime,
                             const QString& preset)
{
    QString e = makeAutoEntry(dayItem, onTime, offTime, preset);
    if (e.isEmpty())
        return false;
    ooList.append(e);
    syncAutoList(ooList);
    saveAutoList(); // a crash or a power cut must not lose a new alarm
    return true;
}

int Scheduler::deleteAutoEntry(QStringList& ooList, int selected)
{
    if (selected >= 0 && selected < ooList.size()) {
        ooList.removeAt(selected);
        selected = std::min(selected, int(ooList.size()) - 1);
        syncAutoList(ooList);
        saveAutoList();
        return selected;
    }
    syncAutoList(ooList);
    return -1;
}

void Scheduler::syncAutoList(const QStringList& ooList)
{
    m_state.autoList = ooList;
    updateInhibitor(now());
}

void Scheduler::enableSnooze(bool on)
{
    m_snooze.enable(on);
}

void Scheduler::chooseSnoozeMinutes(int minutes)
{
    m_snooze.chooseMinutes(minutes);
}

} // namespace tonvik
