#include "scheduler/Scheduler.h"

#include "scheduler/AlarmTone.h"
#include "scheduler/AutoListFile.h"
#include "scheduler/CatchUp.h"

#include "common/ConfigOwner.h"
#include "common/ProgramDirs.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/SleepInhibitor.h"
#include "platform/WakeTimer.h"
#include "playback/Playback.h"

#include <algorithm>
#include <utility>

namespace tonvik {

namespace {

// How far ahead the wake timer looks: the list is weekly.
constexpr int kWakeHorizonMinutes = 8 * 24 * 60;

} // namespace

Scheduler::Scheduler(const Parts& p)
    : m_cfg(p.config.values()),
      m_dirs(p.dirs),
      m_clock(p.clock),
      m_dialogs(p.dialogs),
      m_inhibitor(p.inhibitor),
      m_wake(p.wake),
      m_playback(p.playback),
      m_fade(p.clock, p.playback),
      m_alarm({m_cfg, p.dirs, p.engines, p.volume, p.sink, p.playback, p.playlist, p.pl, m_fade}),
      m_snooze(p.config, m_state.snoozeCount)
{
    m_clockTick.setInterval(200);
    connect(&m_clockTick, &QTimer::timeout, this, &Scheduler::tick);
    // An on time that came while the user's own track opened looks again
    // once that open has answered.
    connect(&m_playback, &Playback::openEnded, this, [this] {
        if (m_onAfterOpen && !m_playback.opening())
            std::exchange(m_onAfterOpen, nullptr)();
    });
    connect(&m_alarm, &Alarm::statusShown, this, &Scheduler::statusShown);
    connect(&m_alarm, &Alarm::silent, this, &Scheduler::alarmSilent);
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
        m_fade.step(steady);
    else
        m_playback.followDeviceVolume();
    m_alarm.tick();
}

void Scheduler::minuteWork(const QDateTime& t, const QList<QDateTime>& minutes)
{
    emit minuteShown(t.time());
    // Any change of date, not only a tick at midnight: after a suspend over
    // midnight the day codes must match the new day.
    if (t.date() != m_shownDate)
        showDay();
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
            if (due.off) {
                if (m_cfg.snoozeHide == 1)
                    emit hideRequested();
                m_alarm.switchOff();
            }
            if (due.on) {
                emit bringBackRequested();
                m_alarm.switchOn(due.preset, [this, late](bool on) {
                    if (on && !late.isEmpty() && !m_alarm.tonePlaying())
                        emit statusShown(late);
                });
            }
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

void Scheduler::showDay()
{
    const QDate d = now().date();
    DayStrings s = makeDayStrings(d);
    if (s.weekdayLetter.isEmpty())
        return;
    emit dayShown(s);
    m_state.weekdayLetter = s.weekdayLetter;
    m_shownDate = d;
}

void Scheduler::testEntry(const QString& entry)
{
    emit bringBackRequested();
    m_alarm.test(entry);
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

bool Scheduler::addAutoEntry(QStringList& entries, const QString& dayItem, const QString& onTime,
                             const QString& offTime, const QString& preset)
{
    QString e = makeAutoEntry(dayItem, onTime, offTime, preset);
    if (e.isEmpty())
        return false;
    entries.append(e);
    syncAutoList(entries);
    saveAutoList(); // a crash or a power cut must not lose a new alarm
    return true;
}

int Scheduler::deleteAutoEntry(QStringList& entries, int selected)
{
    if (selected >= 0 && selected < entries.size()) {
        entries.removeAt(selected);
        selected = std::min(selected, int(entries.size()) - 1);
        syncAutoList(entries);
        saveAutoList();
        return selected;
    }
    syncAutoList(entries);
    return -1;
}

void Scheduler::syncAutoList(const QStringList& entries)
{
    m_state.autoList = entries;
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
