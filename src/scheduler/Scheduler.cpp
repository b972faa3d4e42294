#include "scheduler/Scheduler.h"

#include "scheduler/CatchUp.h"

#include "app/Core.h"
#include "app/Lifecycle.h"
#include "common/Paths.h"
#include "common/ProgramDirs.h"
#include "common/SafeFile.h"
#include "common/TextCodec.h"
#include "common/VbText.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/SleepInhibitor.h"
#include "playback/Playback.h"
#include "playback/PlayableSearch.h"
#include "playlist/PlaylistOps.h"
#include "skin/BitmapText.h"
#include "skin/Sliders.h"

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

QString MakeAutoEntry(const QString& dayItem, const QString& onTime, const QString& offTime,
                      const QString& preset)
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
    const QString mm = FormatNum(t.minute(), QStringLiteral("00"));
    if (timeFmt == 1)
        return FormatNum(t.hour(), QStringLiteral("00")) + u':' + mm + QStringLiteral("   ");
    int h = t.hour() % 12;
    if (h == 0)
        h = 12;
    return FormatNum(h, QStringLiteral("00")) + u':' + mm + u' ' + AmPmDesignator(t);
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

QDateTime Scheduler::now() const
{
    return c.svc.clock ? c.svc.clock->now() : QDateTime::currentDateTime();
}

void Scheduler::Tick()
{
    ++m_tick;
    if (c.cfg.ScrollName == 1 && c.text)
        c.text->SetDD(6, c.st.SongName);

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
        if (c.cfg.Auto != m_inhibitAuto) // switched in the preferences: at once, not next minute
            UpdateInhibitor(t);
    }

    // A change in the desktop's mixer moves the knob first, so a fade sees the
    // level is the user's now.
    if (c.playback)
        c.playback->FollowStream();
    if (m_fade.active())
        StepFade(t);
    else
        VolumeFollow();
}

void Scheduler::MinuteWork(const QDateTime& t, const QList<QDateTime>& minutes)
{
    c.face.setLabel(3, ClockLabelText(t.time(), c.cfg.TimeFmt));
    if (c.text)
        c.text->SetDD(3, 0.0);
    // Any change of date, not only a tick at midnight: after a suspend over
    // midnight the day codes must match the new day.
    if (t.date() != m_shownDate)
        MakeDayStr();
    if (c.cfg.Auto == 1) {
        // Minutes slept through are worked in order, but only what is still
        // due at the end is done: an on time whose off time has come since
        // plays nothing.
        OnOff due;
        for (const QDateTime& m : minutes) {
            const QString minute = m.toString(QStringLiteral("HH:mm"));
            OnOff at;
            if (c.cfg.Snooze == 1)
                at.off = SnoozeCheck(minute);
            OnOff list = ListAt(c.st.AutoList, minute, DowSOf(m.date()));
            at.off = at.off || list.off;
            at.on = list.on;
            at.preset = list.preset;
            due.fold(at);
        }
        // Off first, so an on time at the same minute (one entry ending where
        // the next begins) wins.
        if (due.off)
            SwitchOff();
        if (due.on)
            SwitchOn(due.preset);
    }
    UpdateInhibitor(t);
}

void Scheduler::UpdateInhibitor(const QDateTime& t)
{
    m_inhibitAuto = c.cfg.Auto;
    const QString at = c.cfg.Auto == 1 ? NextOnTime(c.st.AutoList, t) : QString();
    if (at == m_inhibitedFor || !c.svc.inhibitor)
        return;
    m_inhibitedFor = at;
    if (at.isEmpty())
        c.svc.inhibitor->release();
    else
        c.svc.inhibitor->hold(QStringLiteral("Alarm at ") + at);
}

void Scheduler::MakeDayStr()
{
    const QDate d = now().date();
    DayStrings s = MakeDayStrings(d);
    if (s.dowS.isEmpty())
        return;
    c.face.setLabel(6, s.date);
    c.face.setLabel(7, s.weekday);
    c.st.DowS = s.dowS;
    m_shownDate = d;
}

bool Scheduler::SnoozeCheck(const QString& minute)
{
    if (c.cfg.SnoozeMode == 0) {
        // A count still marked for the label counts from its absolute value.
        int count = std::abs(int(c.st.SnoozeCount)) - 1;
        c.st.SnoozeCount = Clamp16(count);
        c.face.setLabel(5, FormatNum(c.st.SnoozeCount, QStringLiteral("00")));
        if (c.st.SnoozeCount < 1) {
            c.cfg.Snooze = 0; // it fires once
            return true;
        }
        return false;
    }
    c.face.setLabel(5, c.cfg.SnoozeTime);
    return minute == c.cfg.SnoozeTime;
}

void Scheduler::SnoozeRefresh()
{
    if (c.cfg.Auto != 1 || c.cfg.Snooze != 1) {
        c.face.setLabel(5, QString());
        return;
    }
    if (c.st.SnoozeCount < 0) {
        c.st.SnoozeCount = Clamp16(-int(c.st.SnoozeCount));
        c.face.setLabel(5, c.cfg.SnoozeMode == 0 ? FormatNum(c.st.SnoozeCount, QStringLiteral("00"))
                                                 : c.cfg.SnoozeTime);
    }
}

void Scheduler::VolumeFollow()
{
    if (!c.playback || !c.sliders)
        return;
    float v = c.playback->GetWaveVolume();
    if (v != c.face.SldDef[2].Value)
        c.sliders->SetSlider(2, v);
}

// --- On and off -----------------------------------------------------------

void Scheduler::SetLevel(float level)
{
    m_level = level;
    if (c.playback)
        c.playback->SetWaveVolume(level);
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
    m_fade.knob = c.face.SldDef[2].Value;
    SetLevel(from);
}

void Scheduler::StepFade(const QDateTime& t)
{
    // The volume knob moved (mouse, keys, mute): the level is the user's now.
    if (c.face.SldDef[2].Value != m_fade.knob) {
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
    if (f.dir == Fade::Dir::Out && c.playback)
        c.playback->StopIt();
    SetLevel(f.restore);
}

QString Scheduler::PresetPlaylist(int n) const
{
    if (n < 1)
        return {};
    QString dir = c.cfg.VisPLPath.isEmpty() ? ProgramDir() : c.cfg.VisPLPath;
    QStringList names, paths;
    ScanDir(dir, names, paths, QStringLiteral("M3U PLS"), c.cfg.friendly());
    return n <= paths.size() ? paths[n - 1] : QString();
}

void Scheduler::SwitchOn(int preset)
{
    if (c.lifecycle)
        c.lifecycle->BringBack();
    if (!c.playback)
        return;
    // Someone is listening already: leave their music alone.
    if (c.playback->Sounding() && !fadingOut())
        return;

    float target;
    bool wasFading = m_fade.active();
    if (wasFading) {
        target = m_fade.restore;
        m_fade = Fade();
    } else {
        if (c.st.Mute)
            c.playback->ToggleMute(); // an alarm that cannot be heard wakes nobody
        target = c.face.SldDef[2].Value;
    }

    // A preset past the end of the folder's listing plays the current playlist.
    const QString list = PresetPlaylist(preset);
    if (!list.isEmpty() && c.playlist) {
        c.playlist->PlClear();
        c.playlist->PlRead(list);
        c.st.TNum = 1;
    }
    if (c.pl.isEmpty()) {
        if (wasFading)
            SetLevel(target);
        return;
    }
    // The ramp starts before the track, so the first sound is quiet and a tick
    // that runs inside PlayIt steps the ramp instead of following the mixer.
    StartFade(Fade::Dir::In, 0, target, target, FadeInMs);
    // A sleeper must not be left in silence by one broken entry.
    if (!PlayFirstPlayable(c, *c.playback, true).played) {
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
    if (c.cfg.SnoozeHide == 1 && c.win.setMainVisible && c.mayHide())
        c.win.setMainVisible(false);
    if (fadingOut() || !c.playback)
        return;

    bool wasFading = m_fade.active();
    float restore = wasFading ? m_fade.restore : c.face.SldDef[2].Value;
    float from = wasFading ? m_level : restore;
    m_fade = Fade();

    if (c.st.Playing && !c.st.Paused) {
        StartFade(Fade::Dir::Out, from, 0, restore, FadeOutMs);
        return;
    }
    if (c.st.Playing)
        c.playback->StopIt(); // paused: nothing to fade
    if (wasFading)
        SetLevel(restore);
}

// --- The list file ----------------------------------------------------------

void Scheduler::LoadAutoList()
{
    c.st.AutoList.clear();
    QString text;
    if (!ReadTextFile(AutoListReadPath(), text))
        return; // no file: an empty list
    for (const QString& line : SplitLines(text))
        if (!TrimBlanks(line).isEmpty())
            c.st.AutoList.append(line);
}

bool Scheduler::SaveAutoList(QString* why)
{
    const QString path = WritableFile(AutoListName);
    QByteArray bytes;
    for (const QString& e : std::as_const(c.st.AutoList))
        bytes += e.toUtf8() + "\r\n";
    QString reason;
    if (SaveWholeFile(path, bytes, &reason))
        return true;
    if (why)
        *why = SaveFailureText(path, reason);
    else if (c.svc.dialogs)
        c.svc.dialogs->message(QStringLiteral("The on/off list could not be saved to ") + SaveFailureText(path, reason));
    return false;
}

// --- The preferences' actions -------------------------------------------------

bool Scheduler::AddAutoEntry(QStringList& ooList, const QString& dayItem, const QString& onTime,
                             const QString& offTime, const QString& preset)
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
    c.st.AutoList = ooList;
    UpdateInhibitor(now());
}

void Scheduler::EnableSnooze(bool on)
{
    c.cfg.Snooze = on ? 1 : 0;
    c.st.SnoozeCount = Clamp16(-std::abs(int(c.st.SnoozeCount)));
}

void Scheduler::ChooseSnoozeMinutes(int minutes)
{
    c.st.SnoozeCount = Clamp16(-minutes);
}

} // namespace tonvik
