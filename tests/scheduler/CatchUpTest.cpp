/*
 * Checks two calculations on times: which minutes are still to be worked between the last tick and
 * now, and which on time comes next within twelve hours. Both are called as plain functions of the
 * times and lists given, with no player or clock, so each row of a table stands by itself.
 */
#include "scheduler/CatchUp.h"

#include <gtest/gtest.h>

using namespace tonvik;

namespace {
QDateTime at(int day, int h, int m, int s = 0)
{
    return QDateTime(QDate(2000, 3, day), QTime(h, m, s));
}
} // namespace

TEST(CatchUp, MinutesToWorkAreTheSkippedOnesOfTheLastTwelveHoursThenNow)
{
    // The minute of last is left out and that of now included: 06:50:10 to 07:05:02 gives 06:51 to
    // 07:05, 15 in all. Twelve hours back from 09:00 is 21:00, which with both ends makes 721.
    struct Case {
        const char* name;
        QDateTime last, now;
        int count;
        QDateTime first;
    } cases[] = {
        {"first tick", QDateTime(), at(1, 7, 5, 30), 1, at(1, 7, 5)},
        {"next minute", at(1, 7, 4, 59), at(1, 7, 5, 0), 1, at(1, 7, 5)},
        {"suspended 06:50 to 07:05", at(1, 6, 50, 10), at(1, 7, 5, 2), 15, at(1, 6, 51)},
        {"over midnight", at(1, 23, 58), at(2, 0, 2), 4, at(1, 23, 59)},
        {"clock set back", at(1, 7, 30), at(1, 6, 0), 1, at(1, 6, 0)},
        {"a day away: twelve hours only", at(1, 8, 0), at(2, 9, 0, 40), 721, at(1, 21, 0)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QList<QDateTime> m = minutesToWork(k.last, k.now);
        // front and back need a list that is not empty, so a wrong size ends the test.
        ASSERT_EQ(m.size(), k.count);
        EXPECT_EQ(m.front(), k.first);
        EXPECT_EQ(m.back(), QDateTime(k.now.date(), QTime(k.now.time().hour(), k.now.time().minute())));
        for (int i = 1; i < m.size(); ++i)
            ASSERT_EQ(m[i - 1].secsTo(m[i]), 60);
    }
}

TEST(CatchUp, NextOnTimeWithinTwelveHoursHonoursDayCodes)
{
    // 1 March 2000 is a Wednesday, the 3rd a Friday.
    struct Case {
        const char* name;
        QStringList list;
        QDateTime now;
        const char* next;
    } cases[] = {
        {"tonight for tomorrow", {"E 07:00 08:00 00"}, at(1, 19, 30), "07:00"},
        {"too far ahead", {"E 07:00 08:00 00"}, at(1, 18, 59), ""},
        {"the minute worked already", {"E 07:00 08:00 00"}, at(1, 7, 0, 30), ""},
        {"the nearest of several", {"E 07:00 08:00 00", "E 06:15 08:00 00", "W 23:00 23:30 00"}, at(1, 22, 0), "23:00"},
        {"weekday code on Friday night", {"D 07:00 08:00 00"}, at(3, 21, 0), ""},
        {"weekend code on Friday night", {"N 07:00 08:00 00"}, at(3, 21, 0), "07:00"},
        {"off time only, four characters, junk", {"E --:-- 08:00 00", "E 7:00  08:00 00", "", "x"}, at(1, 22, 0), ""},
    };
    // From 19:30 to 07:00 is 11 h 30 min and counts; from 18:59 it is 12 h 1 min and gives an
    // empty string. On Friday night the coming 07:00 is Saturday's, so N matches and D does not.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(nextOnTime(k.list, k.now), k.next);
    }
}
