#pragma once
#include "scheduler/AlarmTone.h"
#include "scheduler/AutoListFile.h"
#include "scheduler/Fade.h"
#include "scheduler/Snooze.h"
#include "playback/PlayableSearch.h"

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

// True when an entry's day code applies to today's weekday letter (weekdayLetter).
bool dayMatches(QChar code, const QString& weekdayLetter);

// The fixed-column entry that "Add" makes from the preferences' boxes, or ""
// when nothing is to be added (both times left at 00:00, or no day chosen).
QString makeAutoEntry(const QString& dayItem, const QString& onTime, const QString& offTime, const QString& preset);

// The clock label: "hh:mm" and three blanks with the 24-hour clock, else
// 12-hour "hh:mm" with a blank and the designator.
QString clockLabelText(const QTime& t, int timeFmt);

// The date label, the weekday label and the weekday letter, in English
// whatever the locale: "Wed Mar  1, 2000", "Wed", "W".
struct DayStrings {
    QString date, weekday, weekdayLetter;
};
DayStrings makeDayStrings(const QDate& d);

// The clock's state: today's weekday letter, the on/off list, the snooze count
// (negative while the label must show it again).
struct ClockState {
    QString weekdayLetter;
    QStringList autoList;
    int16_t snoozeCount = 0;
};

// The clock tick (m_clockTick, 200 ms), the date text, the weekly on/off list and
// the snooze, and what an on or off time does to playback.
class Scheduler : public QObject {
    Q_OBJECT
    friend struct fakes::StateAccess;

public:
    static constexpr int kFadeOutMs = 10000;    // at most; never longer than the fade-in
    static constexpr int kMaxFadeSeconds = 600; // a slow wake
    static constexpr int kStartLimitMs = 15000; // an on time that plays nothing by then sounds the tone
    static constexpr int kTestFadeMs = 5000;
    static constexpr int kTestMs = 20000;
    static constexpr double kQuietSink = 0.2; // a desktop below this is raised for an alarm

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
    void tick(); // one m_clockTick tick
    void makeDayStr();
    void loadAutoList();
    // False when the file could not be written (the old one stays): the reason
    // goes to `why`, or to the user when no `why` is given.
    bool saveAutoList(QString* why = nullptr);

    // The preferences window's "Auto On/Off" actions. ooList is its list.
    bool addAutoEntry(QStringList& ooList, const QString& dayItem, const QString& onTime, const QString& offTime,
                      const QString& preset);
    // Removes the selected entry (-1: none); returns the row to select now, -1 for none.
    int deleteAutoEntry(QStringList& ooList, int selected);
    void syncAutoList(const QStringList& ooList);
    void enableSnooze(bool on);            // "Enable Snooze"
    void chooseSnoozeMinutes(int minutes); // the minutes box

    // The n-th playlist (1-based) that the Visual Playlist Selector lists for
    // the VisPLPath folder; "" when there is none.
    QString presetPlaylist(int n) const;

    // What an on time and an off time (or the snooze) do.
    void switchOn(int preset);
    void switchOff();
    // The alarm is over (its sound stopped, or shut-down): the tone stops and
    // the desktop's sink goes back to what it was.
    void endAlarm();
    bool alarmOn() const { return m_alarmOn; }
    bool tonePlaying() const { return m_tone.playing(); }

    // "Test" on the on/off page: the entry's on time now, with a short fade;
    // it stops after kTestMs or at stopTest (any key).
    void testEntry(const QString& entry);
    void stopTest();
    bool testing() const { return m_testing; }

    // The player was started by the alarm's timer for entry `entry` (1-based):
    // that on time is worked as if the player had been running.
    void startedForAlarm(int entry);
    // Whether the wake timer can wake the machine from sleep.
    bool wakesFromSleep() const;
    // Ends a running fade at once, leaving the level where the user set it
    // (for shut-down: the system mixer must not stay at a faded level).
    void finishFade();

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
    void statusShown(const QString& text); // what the alarm did, for the status label
    void alarmSilent(const QString& why);  // an on time with no sound output at all

private:
    QDateTime now() const;
    void minuteWork(const QDateTime& now, const QList<QDateTime>& minutes);
    // Holds the machine awake while an on time is due, releases it when none is.
    void updateInhibitor(const QDateTime& now);
    void volumeFollow();
    void stepFade(qint64 steadyMs);
    void startFade(Fade::Dir dir, float from, float to, float restore, int ms);
    void setLevel(float level);
    int fadeInMs() const;
    // Switches on with a fade of fadeMs. `then` runs once, when it is known,
    // with false when nothing was started (music playing already, the user's
    // own start or stop came first, or no sound at all).
    using Started = std::function<void(bool)>;
    void switchOnWith(int preset, int fadeMs, const Started& then = {});
    void afterAlarmStart(const PlayableSearch& found, float target, const Started& then);
    bool soundTone();
    void toneSilent(const QString& why);
    void beginAlarm();
    void updateWake(const QDateTime& now);

    ConfigOwner& m_config;
    const Config& m_cfg;
    const ProgramDirs& m_dirs;
    Clock& m_clock;
    Dialogs& m_dialogs;
    SleepInhibitor& m_inhibitor;
    SinkLevels* m_sink;
    WakeTimer* m_wake;
    Playback& m_playback;
    PlaylistOps& m_playlist;
    const Playlist& m_pl;
    ClockState m_state;
    QTimer m_clockTick;
    QString m_lastMinute; // date and minute text of the minute last worked
    QDateTime m_lastWorked;
    QString m_inhibitedFor; // the on time the machine is held awake for
    int m_inhibitAuto = 0;  // the Auto setting it was worked out for
    QDate m_shownDate;      // the date the labels show
    Fade m_fade;
    float m_level = 0;
    AlarmTone m_tone;
    Snooze m_snooze;     // over m_state's count
    QTimer m_startLimit; // a dead stream's open is given up
    int m_startLimitMs = kStartLimitMs;
    bool m_startGivenUp = false;
    std::function<void()> m_onAfterOpen; // an on time that came while the user's track opened
    QTimer m_testEnd;
    bool m_testing = false;
    bool m_alarmOn = false;
    QDateTime m_wakeAt; // what the wake timer is armed for
    int m_wakeEntry = 0;
};

} // namespace tonvik
