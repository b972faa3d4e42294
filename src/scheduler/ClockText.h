#pragma once
#include <QDate>
#include <QString>
#include <QTime>

namespace tonvik {

// The clock label: "hh:mm" and three blanks with the 24-hour clock, else
// 12-hour "hh:mm" with a blank and the designator.
QString clockLabelText(const QTime& t, int timeFormat);

// The date label, the weekday label and the weekday letter, in English
// whatever the locale: "Wed Mar  1, 2000", "Wed", "W".
struct DayStrings {
    QString date, weekday, weekdayLetter;
};
DayStrings makeDayStrings(const QDate& d);

} // namespace tonvik
