#pragma once
#include "scheduler/Fade.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimer>

#include <cstdint>

namespace tonvik {
namespace fakes {
struct StateAccess; // tests set up a state directly
}
struct Config;
class Clock;
class Dialogs;
class Playback;
class Playlist;
class PlaylistOps;
class SleepInhibitor;

// True when an entry's day code applies to today's weekday letter (DowS).
bool DayMatches(QChar code, const QString& dowS);

// The fixed-column entry that "Add" makes from the preferences' boxes, or ""
// when nothing is to be added (both times left at 00:00, or no day chosen).
QString MakeAutoEntry(const QString& dayItem, const QString& onTime, const QString& offTime, const QString& preset);

// The entries of an "autolist.txt": every line that is not blank, unchanged.
QStringList AutoListEntries(const QString& text);

// The clock label: "hh:mm" and three blanks with the 24-hour clock, else
// 12-hour "hh:mm" with a blank and the designator.
QString ClockLabelText(const QTime& t, int timeFmt);

// The date label, the weekday label and the weekday letter, in English
// whatever the locale: "Wed Mar  1, 2000", "Wed", "W".
struct DayStrings {
    QString date, weekday, dowS;
};
DayStrings MakeDayStrings(const QDate& d);

// The clock's state: today's weekday letter, the on/off list, the snooze count
// (negative while the label must show it again).
struct ClockState {
    QString DowS;
    QStringList AutoList;
    int16_t SnoozeCount = 0;
};

// The clock tick (Timer2, 200 ms), the date text, the weekly on/off list and
// the snooze, and what an on or off time does to playback.
class Scheduler : public QObject {
    Q_OBJECT
    friend struct fakes::StateAccess;

public:
    static constexpr int FadeInMs = 30000;
    static constexpr int FadeOutMs = 10000;

    Scheduler(Config& cfg, Clock& clock, Dialogs& dialogs, SleepInhibitor& inhibitor, Playback& playback,
              PlaylistOps& playlist, const Playlist& pl);
    const ClockState& state() const { return st; }
    // The clock runs for the whole life of the window.
    void StartClock() { Timer2.start(); }
    void StopClock() { Timer2.stop(); }
    void Tick(); // one Timer2 tick
    void MakeDayStr();
    void LoadAutoList();
    // False when the file could not be written (the old one stays): the reason
    // goes to `why`, or to the user when no `why` is given.
    bool SaveAutoList(QString* why = nullptr);

    // The preferences window's "Auto On/Off" actions. ooList is its list.
    bool AddAutoEntry(QStringList& ooList, const QString& dayItem, const QString& onTime, const QString& offTime,
                      const QString& preset);
    // Removes the selected entry (-1: none); returns the row to select now, -1 for none.
    int DeleteAutoEntry(QStringList& ooList, int selected);
    void SyncAutoList(const QStringList& ooList);
    void EnableSnooze(bool on);            // "Enable Snooze"
    void ChooseSnoozeMinutes(int minutes); // the minutes box

    // The n-th playlist (1-based) that the Visual Playlist Selector lists for
    // the VisPLPath folder; "" when there is none.
    QString PresetPlaylist(int n) const;

    // What an on time and an off time (or the snooze) do.
    void SwitchOn(int preset);
    void SwitchOff();
    // Ends a running fade at once, leaving the level where the user set it
    // (for shut-down: the system mixer must not stay at a faded level).
    void FinishFade();

    bool fading() const { return m_fade.active(); }
    bool fadingOut() const { return m_fade.dir == Fade::Dir::Out; }
    float fadeLevel() const { return m_level; } // the level the fade asked for last

signals:
    void ticked();
    void minuteShown(const QTime& t); // the clock label's minute
    void dayShown(const tonvik::DayStrings& day);
    void snoozeShown(const QString& text); // the snooze label
    void bringBackRequested();             // an on time shows the main window
    void hideRequested();                  // an off time hides it, when the user chose so

private:
    QDateTime now() const;
    void MinuteWork(const QDateTime& now, const QList<QDateTime>& minutes);
    // True when the snooze goes off at this minute.
    bool SnoozeCheck(const QString& minute);
    // Holds the machine awake while an on time is due, releases it when none is.
    void UpdateInhibitor(const QDateTime& now);
    void SnoozeRefresh();
    void VolumeFollow();
    void StepFade(qint64 steadyMs);
    void StartFade(Fade::Dir dir, float from, float to, float restore, int ms);
    void SetLevel(float level);

    Config& m_cfg;
    Clock& m_clock;
    Dialogs& m_dialogs;
    SleepInhibitor& m_inhibitor;
    Playback& m_playback;
    PlaylistOps& m_playlist;
    const Playlist& m_pl;
    ClockState st;
    QTimer Timer2;
    QString m_lastMinute; // date and minute text of the minute last worked
    QDateTime m_lastWorked;
    QString m_inhibitedFor; // the on time the machine is held awake for
    int m_inhibitAuto = 0;  // the Auto setting it was worked out for
    QDate m_shownDate;      // the date the labels show
    Fade m_fade;
    float m_level = 0;
};

} // namespace tonvik
