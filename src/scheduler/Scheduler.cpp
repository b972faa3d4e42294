#include "scheduler/Scheduler.h"

#include "scheduler/CatchUp.h"

#include "common/Config.h"
#include "common/Paths.h"
#include "common/ProgramDirs.h"
#include "common/SafeFile.h"
#include "common/TextCodec.h"
#include "common/VbText.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/SleepInhibitor.h"
#include "playback/Playback.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistOps.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cstdlib>

namespace tonvik {

namespace {

const QString AutoListName = QStringLiteral("autolist.txt");

// Where the list is read from: the copy the program writes, else one shipped
// in the program folder.
QString AutoListReadPath()
{
    QString w = WritableFile(AutoListName);
    if (QFileInfo(w).isFile())
        return w;
    return ProgramDir() + AutoListName;
}

int16_t Clamp16(int v)
{
    return int16_t(std::clamp(v, -32767, 32767));
}

} // namespace

bool DayMatches(QChar code, const QString& dowS)
{
    if (dowS.size() != 1)
        return false;
    switch (code.unicode()) {
    case u'D': return QStringLiteral("MTWRF").contains(dowS);
    case u'N': return QStringLiteral("US").contains(dowS);
    case u'E': return true;
    default: return dowS == QString(code);
    }
}

QString MakeAutoEntry(const QString& dayItem, const QString& onTime, const QString& offTime, const QString& preset)
{
    if (dayItem.isEmpty())
        return {}; // the columns would shift
    const QString five = QStringLiteral("     ");
    QString e = dayItem.left(1) + u' ' + (onTime + five).left(5) + u' ' + (offTime + five).left(5) + u' ' +
                FormatNum(Val(preset), QStringLiteral("00"));
    if (Mid(e, 3, 11) == QLatin1String("00:00 00:00"))
        return {};
    return e;
}

QString ClockLabelText(const QTime& t, int timeFmt)
{
    if (timeFmt == 1)
        return HourMinuteText(t, true) + QStringLiteral("   ");
    return HourMinuteText(t, false) + u' ' + AmPmDesignator(t);
}

DayStrings MakeDayStrings(const QDate& d)
{
    if (!d.isValid())
        return {};
    int w = d.dayOfWeek() % 7 + 1; // 1 = Sunday
    QString wd = Mid(QStringLiteral("SunMonTueWedThuFriSat"), 3 * w - 2, 3);
    QString mon = Mid(QStringLiteral("JanFebMarAprMayJunJulAugSepOctNovDec"), 3 * d.month() - 2, 3);
    return {wd + u' ' + mon + u' ' + NumStr(d.day()) + u',' + NumStr(d.year()), wd,
            Mid(QStringLiteral("UMTWRFS"), w, 1)};
}

Scheduler::Scheduler(Config& cfg, Clock& clock, Dialogs& dialogs, SleepInhibitor& inhibitor, Playback& playback,
                     PlaylistOps& playlist, const Playlist& pl)
    : m_cfg(cfg),
      m_clock(clock),
      m_dialogs(dialogs),
      m_inhibitor(inhibitor),
      m_playback(playback),
      m_playlist(playlist),
      m_pl(pl)
{
    Timer2.setInterval(200);
    connect(&Timer2, &QTimer::timeout, this, &Scheduler::Tick);
}

QDateTime Scheduler::now() const
{
    return m_clock.now();
}

void Scheduler::Tick()
{
    ++m_tick;
    emit ticked();

    // The first tick of every minute does its work, however late it comes;
    // after a jump forward (suspend, clock set) the skipped minutes are worked
    // too, so an alarm slept through still goes off.
    const QDateTime t = now();
    const QString key = t.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (key != m_lastMinute) {
        const QList<QDateTime> minutes = MinutesToWork(m_lastWorked, t);
        m_lastMinute = key;
        m_lastWorked = t;
        MinuteWork(t, minutes);
    } else {
        SnoozeRefresh();
        if (m_cfg.Auto != m_inhibitAuto) // switched in the preferences: at once, not next minute
            UpdateInhibitor(t);
    }

    // A change in the desktop's mixer moves the knob first, so a fade sees the
    // level is the user's now.
    m_playback.FollowStream();
    if (m_fade.active())
        StepFade(t);
    else
        VolumeFollow();
}

void Scheduler::MinuteWork(const QDateTime& t, const QList<QDateTime>& minutes)
{
    emit minuteShown(t.time());
    // Any change of date, not only a tick at midnight: after a suspend over
    // midnight the day codes must match the new day.
    if (t.date() != m_shownDate)
        MakeDayStr();
    if (m_cfg.Auto == 1) {
        // Minutes slept through are worked in order, but only what is still
        // due at the end is done: an on time whose off time has come since
        // plays nothing.
        OnOff due;
        for (const QDateTime& m : minutes) {
            const QString minute = m.toString(QStringLiteral("HH:mm"));
            OnOff at;
            if (m_cfg.Snooze == 1)
                at.off = SnoozeCheck(minute);
            OnOff list = ListAt(st.AutoList, minute, DowSOf(m.date()));
            at.off = at.off || list.off;
            at.on = list.on;
            at.preset = list.preset;
            due.fold(at);
        }
        // Off first, so an on time at the same minute (one entry ending where
        // the next begins) wins.
        auto work = [this, due] {
            if (due.off)
                SwitchOff();
            if (due.on)
                SwitchOn(due.preset);
        };
        // Not inside a stream's open: an off time cancels it, an on time waits
        // to see whether it plays (and then leaves it alone).
        const auto how = due.off ? Playback::OnOpen::Cancel : Playback::OnOpen::Wait;
        if ((due.off || due.on) && !m_playback.Defer(work, how))
            work();
    }
    UpdateInhibitor(t);
}

void Scheduler::UpdateInhibitor(const QDateTime& t)
{
    m_inhibitAuto = m_cfg.Auto;
    const QString at = m_cfg.Auto == 1 ? NextOnTime(st.AutoList, t) : QString();
    if (at == m_inhibitedFor)
        return;
    m_inhibitedFor = at;
    if (at.isEmpty())
        m_inhibitor.release();
    else
        m_inhibitor.hold(QStringLiteral("Alarm at ") + at);
}

void Scheduler::MakeDayStr()
{
    const QDate d = now().date();
    DayStrings s = MakeDayStrings(d);
    if (s.dowS.isEmpty())
        return;
    emit dayShown(s);
    st.DowS = s.dowS;
    m_shownDate = d;
}

bool Scheduler::SnoozeCheck(const QString& minute)
{
    if (m_cfg.SnoozeMode == 0) {
        // A count still marked for the label counts from its absolute value.
        int count = std::abs(int(st.SnoozeCount)) - 1;
        st.SnoozeCount = Clamp16(count);
        emit snoozeShown(FormatNum(st.SnoozeCount, QStringLiteral("00")));
        if (st.SnoozeCount < 1) {
            m_cfg.Snooze = 0; // it fires once
            return true;
        }
        return false;
    }
    emit snoozeShown(m_cfg.SnoozeTime);
    return minute == m_cfg.SnoozeTime;
}

void Scheduler::SnoozeRefresh()
{
    if (m_cfg.Auto != 1 || m_cfg.Snooze != 1) {
        emit snoozeShown(QString());
        return;
    }
    if (st.SnoozeCount < 0) {
        st.SnoozeCount = Clamp16(-int(st.SnoozeCount));
        emit snoozeShown(m_cfg.SnoozeMode == 0 ? FormatNum(st.SnoozeCount, QStringLiteral("00")) : m_cfg.SnoozeTime);
    }
}

void Scheduler::VolumeFollow()
{
    m_playback.FollowDeviceVolume();
}

// --- On and off -----------------------------------------------------------

void Scheduler::SetLevel(float level)
{
    m_level = level;
    m_playback.SetWaveVolume(level);
}

void Scheduler::StartFade(Fade::Dir dir, float from, float to, float restore, int ms)
{
    m_fade.dir = dir;
    m_fade.start = now();
    m_fade.startTick = m_tick;
    m_fade.durationMs = ms;
    m_fade.from = from;
    m_fade.to = to;
    m_fade.restore = restore;
    m_fade.knob = m_playback.state().Volume;
    SetLevel(from);
}

void Scheduler::StepFade(const QDateTime& t)
{
    // The volume knob moved (mouse, keys, mute): the level is the user's now.
    if (m_playback.state().Volume != m_fade.knob) {
        m_fade = Fade();
        return;
    }
    if (m_fade.done(t, m_tick))
        FinishFade();
    else
        SetLevel(m_fade.level(t, m_tick));
}

void Scheduler::FinishFade()
{
    if (!m_fade.active())
        return;
    Fade f = m_fade;
    m_fade = Fade();
    if (f.dir == Fade::Dir::Out)
        m_playback.StopIt();
    SetLevel(f.restore);
}

QString Scheduler::PresetPlaylist(int n) const
{
    if (n < 1)
        return {};
    QString dir = m_cfg.VisPLPath.isEmpty() ? ProgramDir() : m_cfg.VisPLPath;
    QStringList names, paths;
    ScanDir(dir, names, paths, QStringLiteral("M3U PLS"), m_cfg.friendly());
    return n <= paths.size() ? paths[n - 1] : QString();
}

void Scheduler::SwitchOn(int preset)
{
    emit bringBackRequested();
    // Someone is listening already: leave their music alone.
    if (m_playback.Sounding() && !fadingOut())
        return;

    float target;
    bool wasFading = m_fade.active();
    if (wasFading) {
        target = m_fade.restore;
        m_fade = Fade();
    } else {
        if (m_playback.state().Mute)
            m_playback.ToggleMute(); // an alarm that cannot be heard wakes nobody
        target = m_playback.state().Volume;
    }

    // A preset past the end of the folder's listing plays the current playlist.
    const QString list = PresetPlaylist(preset);
    if (!list.isEmpty()) {
        m_playlist.PlClear();
        m_playlist.PlRead(list);
        m_playback.SelectTrack(1);
    }
    if (m_pl.isEmpty()) {
        if (wasFading)
            SetLevel(target);
        return;
    }
    // The ramp starts before the track, so the first sound is quiet and a tick
    // that runs inside PlayIt steps the ramp instead of following the mixer.
    StartFade(Fade::Dir::In, 0, target, target, FadeInMs);
    // A sleeper must not be left in silence by one broken entry.
    if (!m_playback.PlayFirstPlayable(true).played) {
        m_fade = Fade();
        SetLevel(target);
        return;
    }
    if (m_fade.dir == Fade::Dir::In) {
        // The ramp counts from the first sound, however long the start took,
        // and the track start may have set a level of its own.
        m_fade.start = now();
        SetLevel(m_fade.from);
    }
}

void Scheduler::SwitchOff()
{
    if (m_cfg.SnoozeHide == 1)
        emit hideRequested();
    if (fadingOut())
        return;

    bool wasFading = m_fade.active();
    float restore = wasFading ? m_fade.restore : m_playback.state().Volume;
    float from = wasFading ? m_level : restore;
    m_fade = Fade();

    const PlaybackState& ps = m_playback.state();
    if (ps.Playing && !ps.Paused) {
        StartFade(Fade::Dir::Out, from, 0, restore, FadeOutMs);
        return;
    }
    if (ps.Playing)
        m_playback.StopIt(); // paused: nothing to fade
    if (wasFading)
        SetLevel(restore);
}

// --- The list file ----------------------------------------------------------

void Scheduler::LoadAutoList()
{
    st.AutoList.clear();
    QString text;
    if (!ReadTextFile(AutoListReadPath(), text))
        return; // no file: an empty list
    st.AutoList = AutoListEntries(text);
}

QStringList AutoListEntries(const QString& text)
{
    QStringList entries;
    for (const QString& line : SplitLines(text))
        if (!TrimBlanks(line).isEmpty())
            entries.append(line);
    return entries;
}

bool Scheduler::SaveAutoList(QString* why)
{
    const QString path = WritableFile(AutoListName);
    QByteArray bytes;
    for (const QString& e : std::as_const(st.AutoList))
        bytes += e.toUtf8() + "\r\n";
    QString reason;
    if (SaveWholeFile(path, bytes, &reason, FileAccess::OwnerOnly))
        return true;
    if (why)
        *why = SaveFailureText(path, reason);
    else
        m_dialogs.message(QStringLiteral("The on/off list could not be saved to ") + SaveFailureText(path, reason));
    return false;
}

// --- The preferences' actions -------------------------------------------------

bool Scheduler::AddAutoEntry(QStringList& ooList, const QString& dayItem, const QString& onTime, const QString& offTime,
                             const QString& preset)
{
    QString e = MakeAutoEntry(dayItem, onTime, offTime, preset);
    if (e.isEmpty())
        return false;
    ooList.append(e);
    SyncAutoList(ooList);
    SaveAutoList(); // a crash or a power cut must not lose a new alarm
    return true;
}

int Scheduler::DeleteAutoEntry(QStringList& ooList, int selected)
{
    if (selected >= 0 && selected < ooList.size()) {
        ooList.removeAt(selected);
        selected = std::min(selected, int(ooList.size()) - 1);
        SyncAutoList(ooList);
        SaveAutoList();
        return selected;
    }
    SyncAutoList(ooList);
    return -1;
}

void Scheduler::SyncAutoList(const QStringList& ooList)
{
    st.AutoList = ooList;
    UpdateInhibitor(now());
}

void Scheduler::EnableSnooze(bool on)
{
    m_cfg.Snooze = on ? 1 : 0;
    st.SnoozeCount = Clamp16(-std::abs(int(st.SnoozeCount)));
}

void Scheduler::ChooseSnoozeMinutes(int minutes)
{
    st.SnoozeCount = Clamp16(-minutes);
}

} // namespace tonvik
