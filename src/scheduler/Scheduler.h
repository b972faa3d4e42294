#pragma once
#include "scheduler/Alarm.h"
#include "scheduler/AlarmFade.h"
#include "scheduler/ClockText.h"
#include "scheduler/Snooze.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace tonvik {
namespace fakes {
struct StateAccess; // tests set up a state directly
}
struct Config;
class ConfigOwner;
class ProgramDirs;
class Clock;
class Dialogs;
class MediaEngineFactory;
class Playback;
class Playlist;
class PlaylistOps;
class SinkLevels;
class SleepInhibitor;
class WakeTimer;
class WaveVolume;

// The clock's state: today's weekday letter, the on/off list, the snooze count
// (negative while the label must show it again).
struct ClockState {
    QString weekdayLetter;
    QStringList autoList;
    int16_t snoozeCount = 0;
};

// The clock tick (m_clockTick, 200 ms), the date text, the weekly on/off list and
// the snooze: which on and off times are due, handed to the alarm.
class Scheduler : public QObject {
    Q_OBJECT
    friend struct fakes::StateAccess;

public:
    // What it uses; the sink levels and the wake timer may be missing.
    struct Parts {
        ConfigOwner& config;
        const ProgramDirs& dirs;
        Clock& clock;
        Dialogs& dialogs;
        SleepInhibitor& inhibitor;
        MediaEngineFactory& engines; // the alarm tone's
        WaveVolume& volume;
        SinkLevels* sink;
        WakeTimer* wake;
        Playback& playback;
        PlaylistOps& playlist;
        const Playlist& pl;
    };
    explicit Scheduler(const Parts& parts);
    const ClockState& state() const { return m_state; }
    // The clock runs for the whole life of the window.
    void startClock() { m_clockTick.start(); }
    void stopClock() { m_clockTick.stop(); }
    void tick();    // one m_clockTick tick
    void showDay(); // today's date and weekday labels
    void loadAutoList();
    // False when the file could not be written (the old one stays): the reason
    // goes to `why`, or to the user when no `why` is given.
    bool saveAutoList(QString* why = nullptr);

    // The preferences window's "Auto On/Off" actions. `entries` is its list.
    bool addAutoEntry(QStringList& entries, const QString& dayItem, const QString& onTime, const QString& offTime,
                      const QString& preset);
    // Removes the selected entry (-1: none); returns the row to select now, -1 for none.
    int deleteAutoEntry(QStringList& entries, int selected);
    void syncAutoList(const QStringList& entries);
    void enableSnooze(bool on);            // "Enable Snooze"
    void chooseSnoozeMinutes(int minutes); // the minutes box

    // The alarm, as the on/off page and shut-down see it.
    QString presetPlaylist(int n) const { return m_alarm.presetPlaylist(n); }
    void endAlarm() { m_alarm.end(); }
    bool alarmOn() const { return m_alarm.on(); }
    bool tonePlaying() const { return m_alarm.tonePlaying(); }

    // "Test" on the on/off page: the entry's on time now (any key stops it).
    void testEntry(const QString& entry);
    void stopTest() { m_alarm.stopTest(); }
    bool testing() const { return m_alarm.testing(); }

    // The player was started by the alarm's timer for entry `entry` (1-based):
    // that on time is worked as if the player had been running.
    void startedForAlarm(int entry);
    // Whether the wake timer can wake the machine from sleep.
    bool wakesFromSleep() const;
    // Ends a running fade at once, leaving the level where the user set it
    // (for shut-down: the system mixer must not stay at a faded level).
    void finishFade() { m_fade.finish(); }

    bool fading() const { return m_fade.active(); }
    bool fadingOut() const { return m_fade.fadingOut(); }
    float fadeLevel() const { return m_fade.level(); }

signals:
    void ticked();
    void minuteShown(const QTime& t); // the clock label's minute
    void dayShown(const tonvik::DayStrings& day);
    void snoozeShown(const QString& text); // the snooze label
    void bringBackRequested();             // an on time shows the main window
    void hideRequested();                  // an off time hides it, when the user chose so
    void statusShown(const QString& text); // what the alarm did, for the status label
    void alarmSilent(const QString& why);  // an on time with no sound output at all

private:
    QDateTime now() const;
    void minuteWork(const QDateTime& now, const QList<QDateTime>& minutes);
    // Holds the machine awake while an on time is due, releases it when none is.
    void updateInhibitor(const QDateTime& now);
    void updateWake(const QDateTime& now);

    const Config& m_cfg;
    const ProgramDirs& m_dirs;
    Clock& m_clock;
    Dialogs& m_dialogs;
    SleepInhibitor& m_inhibitor;
    WakeTimer* m_wake;
    Playback& m_playback;
    ClockState m_state;
    QTimer m_clockTick;
    QString m_lastMinute; // date and minute text of the minute last worked
    QDateTime m_lastWorked;
    QString m_inhibitedFor; // the on time the machine is held awake for
    int m_inhibitAuto = 0;  // the Auto setting it was worked out for
    QDate m_shownDate;      // the date the labels show
    AlarmFade m_fade;
    Alarm m_alarm;
    Snooze m_snooze;                     // over m_state's count
    std::function<void()> m_onAfterOpen; // an on time that came while the user's track opened
    QDateTime m_wakeAt;                  // what the wake timer is armed for
    int m_wakeEntry = 0;
};

} // namespace tonvik
