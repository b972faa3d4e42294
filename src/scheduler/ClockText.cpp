/*
 * Builds the clock and date labels' text, cutting day and month names out of fixed strings by
 * position.
 */
#include "scheduler/ClockText.h"

#include "common/NumberText.h"

namespace tonvik {

QString clockLabelText(const QTime& t, int timeFormat)
{
    if (timeFormat == 1)
        return hourMinuteText(t, true) + QStringLiteral("   ");
    return hourMinuteText(t, false) + u' ' + amPmDesignator(t);
}

DayStrings makeDayStrings(const QDate& d)
{
    if (!d.isValid())
        return {};
    // Qt counts Monday as 1 and Sunday as 7. Wednesday, 3, becomes 4: its name starts at 3 * 4 - 2
    // = 10 and its letter is the fourth.
    int w = d.dayOfWeek() % 7 + 1; // 1 = Sunday
    QString wd = midText(QStringLiteral("SunMonTueWedThuFriSat"), 3 * w - 2, 3);
    QString mon = midText(QStringLiteral("JanFebMarAprMayJunJulAugSepOctNovDec"), 3 * d.month() - 2, 3);
    return {wd + u' ' + mon + u' ' + signedNumberText(d.day()) + u',' + signedNumberText(d.year()), wd,
            midText(QStringLiteral("UMTWRFS"), w, 1)};
}

} // namespace tonvik
