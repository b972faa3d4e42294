/*
 * Works out which on and off times of the list are due, from the times passed in; no clock is read
 * here. A tick takes its minutes from minutesToWork, asks listAt about each and folds the answers
 * together, oldest first. nextAlarm and lastOnTime instead try whole dates, forward or back, and
 * look at on times only.
 */
#include "scheduler/CatchUp.h"

#include "common/NumberText.h"
#include "scheduler/ClockText.h"

namespace tonvik {

namespace {

// An on or off column holds a time only in the exact "hh:mm" form.
QTime columnTime(const QString& text)
{
    QTime t = QTime::fromString(text, QStringLiteral("HH:mm"));
    // Writing the time back and comparing turns away text that was parsed leniently, so a column
    // accepted here is one that listAt's text comparison can match too.
    return t.isValid() && t.toString(QStringLiteral("HH:mm")) == text ? t : QTime();
}

} // namespace

QDateTime minuteOf(const QDateTime& t)
{
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
}

bool dayMatches(QChar code, const QString& weekdayLetter)
{
    // An empty letter must stop here: contains is true for an empty string, so D and N would match
    // it.
    if (weekdayLetter.size() != 1)
        return false;
    switch (code.unicode()) {
    case u'D': return QStringLiteral("MTWRF").contains(weekdayLetter);
    case u'N': return QStringLiteral("US").contains(weekdayLetter);
    case u'E': return true;
    default: return weekdayLetter == QString(code);
    }
}

QList<QDateTime> minutesToWork(const QDateTime& lastWorked, const QDateTime& now)
{
    const QDateTime end = minuteOf(now);
    QList<QDateTime> out;
    if (lastWorked.isValid() && minuteOf(lastWorked) < end) {
        // Last worked 10:00 and now 10:03 gives 10:01 and 10:02 here, then 10:03 below. After a
        // week's gap it gives the 720 minutes before now's.
        QDateTime m = std::max(minuteOf(lastWorked).addSecs(60), end.addSecs(-60LL * kAlarmHorizonMinutes));
        for (; m < end; m = m.addSecs(60))
            out << m;
    }
    out << end;
    return out;
}

void OnOff::fold(const OnOff& later)
{
    if (later.on) {
        off = off || later.off;
        on = true;
        preset = later.preset;
        onAt = later.onAt;
    } else if (later.off) {
        // preset and onAt keep their old values here; they mean something only while on is set.
        off = true;
        on = false;
    }
}

OnOff listAt(const QStringList& list, const QString& minute, const QString& weekdayLetter)
{
    OnOff r;
    for (const QString& e : list) {
        if (e.isEmpty() || !dayMatches(e[0], weekdayLetter))
            continue;
        if (midText(e, 9, 5) == minute)
            r.off = true;
        if (midText(e, 3, 5) == minute && !r.on) { // the first entry switching on chooses what plays
            r.on = true;
            r.preset = roundToInt16(leadingNumber(midText(e, 15)));
        }
    }
    return r;
}

QString weekdayLetterOf(const QDate& d)
{
    return makeDayStrings(d).weekdayLetter;
}

QString nextOnTime(const QStringList& list, const QDateTime& now)
{
    const NextAlarm next = nextAlarm(list, now, kAlarmHorizonMinutes);
    return next.at.isValid() ? next.at.time().toString(QStringLiteral("HH:mm")) : QString();
}

NextAlarm nextAlarm(const QStringList& list, const QDateTime& now, int minutes)
{
    const QDateTime from = minuteOf(now);
    const QDateTime until = from.addSecs(60LL * minutes);
    NextAlarm best;
    for (int i = 0; i < list.size(); ++i) {
        const QString& e = list[i];
        const QTime t = columnTime(midText(e, 3, 5));
        if (e.isEmpty() || !t.isValid())
            continue;
        // The extra day covers a horizon that crosses midnight: 720 minutes tries days 0 and 1, so
        // at 22:00 a 07:00 entry is found tomorrow.
        for (int day = 0; day <= minutes / (24 * 60) + 1; ++day) {
            const QDate d = from.date().addDays(day);
            const QDateTime at(d, t);
            // Now's own minute is left out, and on a tie the entry earlier in the list stays.
            if (at > from && at <= until && dayMatches(e[0], weekdayLetterOf(d)) &&
                (!best.at.isValid() || at < best.at)) {
                best = {at, i + 1};
                break; // the later days of this entry come later still
            }
        }
    }
    return best;
}

QDateTime lastOnTime(const QStringList& list, int entry, const QDateTime& now, int minutes)
{
    if (entry < 1 || entry > list.size())
        return {};
    const QString& e = list[entry - 1];
    const QTime t = columnTime(midText(e, 3, 5));
    if (e.isEmpty() || !t.isValid())
        return {};
    const QDateTime to = minuteOf(now);
    for (int day = 0; day <= minutes / (24 * 60) + 1; ++day) {
        const QDate d = to.date().addDays(-day);
        QDateTime at(d, t);
        // The day code is held against the candidate's own date: at 00:05, with 30 minutes
        // allowed, 23:55 counts by yesterday's letter.
        if (at <= to && at.secsTo(to) <= 60LL * minutes && dayMatches(e[0], weekdayLetterOf(d)))
            return at;
    }
    return {};
}

} // namespace tonvik
