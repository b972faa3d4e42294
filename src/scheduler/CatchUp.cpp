#include "scheduler/CatchUp.h"

#include "common/NumberText.h"
#include "scheduler/Scheduler.h"

namespace tonvik {

namespace {

QDateTime MinuteOf(const QDateTime& t)
{
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
}

// An on or off column holds a time only in the exact "hh:mm" form.
QTime ColumnTime(const QString& text)
{
    QTime t = QTime::fromString(text, QStringLiteral("HH:mm"));
    return t.isValid() && t.toString(QStringLiteral("HH:mm")) == text ? t : QTime();
}

} // namespace

QList<QDateTime> MinutesToWork(const QDateTime& lastWorked, const QDateTime& now)
{
    const QDateTime end = MinuteOf(now);
    QList<QDateTime> out;
    if (lastWorked.isValid() && MinuteOf(lastWorked) < end) {
        QDateTime m = std::max(MinuteOf(lastWorked).addSecs(60), end.addSecs(-60LL * AlarmHorizonMinutes));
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

OnOff ListAt(const QStringList& list, const QString& minute, const QString& weekdayLetter)
{
    OnOff r;
    for (const QString& e : list) {
        if (e.isEmpty() || !DayMatches(e[0], weekdayLetter))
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
    return MakeDayStrings(d).weekdayLetter;
}

QString NextOnTime(const QStringList& list, const QDateTime& now)
{
    const QDateTime from = MinuteOf(now);
    const QDateTime until = from.addSecs(60LL * AlarmHorizonMinutes);
    QDateTime best;
    QString text;
    for (const QString& e : list) {
        const QString on = midText(e, 3, 5);
        const QTime t = ColumnTime(on);
        if (e.isEmpty() || !t.isValid())
            continue;
        for (int day = 0; day <= 1; ++day) {
            const QDate d = from.date().addDays(day);
            const QDateTime at(d, t);
            if (at > from && at <= until && DayMatches(e[0], weekdayLetterOf(d)) && (!best.isValid() || at < best)) {
                best = at;
                text = on;
            }
        }
    }
    return text;
}

} // namespace tonvik
