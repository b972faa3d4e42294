#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tonvik {

// How far back a tick looks for minutes it never saw (suspend, clock set),
// and how far ahead an on time keeps the machine awake.
constexpr int kAlarmHorizonMinutes = 12 * 60;

// The start of t's minute: the list's times have no seconds.
QDateTime minuteOf(const QDateTime& t);

// The minutes a tick has to work, oldest first, each once: now's minute,
// preceded after a jump forward by the minutes skipped since lastWorked, no
// older than the horizon. With no minute worked yet, or the clock set back,
// only now's.
QList<QDateTime> minutesToWork(const QDateTime& lastWorked, const QDateTime& now);

// What the on/off list (and the snooze) ask for at one minute, or over
// several folded in order.
struct OnOff {
    bool off = false;
    bool on = false;
    int preset = 0; // of the first entry switching on
    QDateTime onAt; // the minute it switched on

    // A later minute's on time overrides an earlier off time and the reverse;
    // an off before an on still runs first, as it would have at its minute.
    void fold(const OnOff& later);
};

// True when an entry's day code applies to today's weekday letter (weekdayLetter).
bool dayMatches(QChar code, const QString& weekdayLetter);

// The entries of the list whose day code matches weekdayLetter and whose on or off
// columns equal the minute text "hh:mm".
OnOff listAt(const QStringList& list, const QString& minute, const QString& weekdayLetter);

// The weekday letter of a date, as weekdayLetter holds it for today.
QString weekdayLetterOf(const QDate& d);

// The next on time of the list after now's minute and within the horizon, as
// its "hh:mm" text; "" when none is due.
QString nextOnTime(const QStringList& list, const QDateTime& now);

// The next on time after now's minute within `minutes`, and its entry's
// number in the list (1-based); no time when none is due.
struct NextAlarm {
    QDateTime at;
    int entry = 0;
};
NextAlarm nextAlarm(const QStringList& list, const QDateTime& now, int minutes);

// The most recent on time of entry `entry` (1-based) at or before now's
// minute and within `minutes`; no time when there is none.
QDateTime lastOnTime(const QStringList& list, int entry, const QDateTime& now, int minutes);

} // namespace tonvik
