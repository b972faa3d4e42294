#include "scheduler/CatchUp.h"

#include "common/NumberText.h"
#include "scheduler/Scheduler.h"

namespace tonvik {

namespace {

QDateTime minuteOf(const QDateTime& t)
{
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
}

// An on or off column holds a time only in the exact "hh:mm" form.
QTime columnTime(const QString& text)
{
    QTime t = QTime::fromString(text, QStringLiteral("HH:mm"));
    return t.isValid() && t.toString(QStringLiteral("HH:mm")) == text ? t : QTime();
}

} // namespace

QList<QDateTime> minutesToWork(const QDateTime& lastWorked, const QDateTime& now)
{
    const QDateTime end = minuteOf(now);
    QList<QDateTime> out;
    if (lastWorked.isValid() && minuteOf(lastWorked) < end) {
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
    } else if (later.off) {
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
    const QDateTime from = minuteOf(now);
    const QDateTime until = from.addSecs(60LL * kAlarmHorizonMinutes);
    QDateTime best;
    QString text;
    for (const QString& e : list) {
        const QString on = midText(e, 3, 5);
        const QTime t = columnTime(on);
        if (e.isEmpty() || !t.isValid())
            continue;
        for (int day = 0; day <= 1; ++day) {
            const QDate d = from.date().addDays(day);
            const QDateTime at(d, t);
            if (at > from && at <= until && dayMatches(e[0], weekdayLetterOf(d)) && (!best.isValid() || at < best)) {
                best = at;
                text = on;
            }
        }
    }
    return text;
}

} // namespace tonvik
