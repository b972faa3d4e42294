/*
 * Drives the scheduler tick by tick on a fake clock and checks what an alarm list, a snooze and
 * the fades do to the music, the window and the labels. A test sets the settings and the list,
 * moves the clock with tickAt, and reads the outcome from labels, levels, fakes or the recorded
 * window calls. The order of ticks matters: the scheduler works the minutes since its last tick,
 * so a tick just before the time in question fixes where that starts. Some tests set player state
 * directly, which can leave a playing flag with no engine running.
 */
#include "scheduler/Scheduler.h"

#include "fakes/TestPlayer.h"
#include "playback/Playback.h"

#include <QDir>
#include <QLocale>
#include <gtest/gtest.h>

using namespace tonvik;

// GoogleTest finds a printer through the namespace of its argument, so this one must stand in
// QString's, which these macros open if Qt was built with one.
QT_BEGIN_NAMESPACE
// GoogleTest's printer hook: the name is its.
inline void PrintTo(const QString& s, std::ostream* os) // NOLINT(readability-identifier-naming)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Holds one player with one entry and records window requests as show or hide, the sign by which
// many tests recognise a worked on or off time.
class SchedulerTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The default locale belongs to the whole process, so the former one is kept here and put
        // back by TearDown, even if a test has changed it in between.
        mLocale = QLocale();
        QLocale::setDefault(QLocale::c());
        // The request arrives inside the tick, so the clock stands 15 ms later when the tick goes
        // on, and a fade begun in that tick has to cope with it.
        QObject::connect(&c().win(), &WindowHooks::mainVisibleRequested, [this](bool on) {
            calls << (on ? "show" : "hide");
            t.clock.advance(15); // mapping a window takes a moment
        });
        c().pl().append("Song", t.write("song.mp3", "x"));
    }
    void TearDown() override { QLocale::setDefault(mLocale); }

    Player& c() { return t.p(); }
    Scheduler& s() { return t.p().scheduler(); }
    // Setting the clock works nothing by itself; tick compares it with the last minute worked.
    void tickAt(const QDateTime& when)
    {
        t.clock.current = when;
        s().tick();
    }
    void tickAt(const QDate& d, const QTime& tm) { tickAt(QDateTime(d, tm)); }
    // Today (a Wednesday) at hh:mm:ss.
    void tickAt(int h, int m, int sec = 0, int ms = 0) { tickAt(QDate(2000, 3, 1), QTime(h, m, sec, ms)); }
    int count(const char* what) const { return int(calls.count(what)); }
    // Puts the list straight into the state, without syncAutoList. snoozeHide is on so that an off
    // time or a fired snooze asks to hide the window, which the tests count.
    void armAuto(const QStringList& list)
    {
        fakes::configOf(c()).autoOnOff = 1;
        fakes::configOf(c()).snoozeHide = 1;
        fakes::stateOf(c().scheduler()).autoList = list;
    }

    fakes::TestPlayer t;
    QStringList calls;
    QLocale mLocale;
};

} // namespace

TEST_F(SchedulerTest, DateLabelsAreEnglishWithBlankedNumbers)
{
    // A German default shows that the day and month names do not follow the locale.
    QLocale::setDefault(QLocale(QLocale::German));
    // Two blanks stand before the day whether it has one digit or two. The letters U for Sunday
    // and R for Thursday keep them apart from Saturday's S and Tuesday's T.
    struct Case {
        QDate date;
        const char *label, *weekday, *weekdayLetter;
    } cases[] = {
        {QDate(2000, 3, 1), "Wed Mar  1, 2000", "Wed", "W"},
        {QDate(1999, 11, 21), "Sun Nov  21, 1999", "Sun", "U"},
        {QDate(2000, 1, 1), "Sat Jan  1, 2000", "Sat", "S"},
        {QDate(2024, 12, 19), "Thu Dec  19, 2024", "Thu", "R"},
    };
    for (const Case& k : cases) {
        t.clock.current = QDateTime(k.date, QTime(9, 0));
        s().makeDayStr();
        EXPECT_EQ(t.label(Label::Date), k.label);
        EXPECT_EQ(t.label(Label::Weekday), k.weekday);
        EXPECT_EQ(c().scheduler().state().weekdayLetter, k.weekdayLetter);
    }
}

TEST_F(SchedulerTest, ClockLabelFollowsTimeFormat)
{
    // Both formats give eight characters: the 24-hour text has three blanks where the other has AM
    // or PM. In the 12-hour format 00:30 becomes 12:30 AM and noon 12:00 PM.
    struct Case {
        int fmt;
        QTime time;
        const char* text;
    } cases[] = {
        {1, QTime(7, 5), "07:05   "},  {0, QTime(7, 5), "07:05 AM"},  {0, QTime(19, 5), "07:05 PM"},
        {0, QTime(0, 30), "12:30 AM"}, {0, QTime(12, 0), "12:00 PM"}, {1, QTime(23, 59), "23:59   "},
    };
    QDate day(2000, 3, 1);
    for (const Case& k : cases) {
        fakes::configOf(c()).timeFmt = int16_t(k.fmt);
        day = day.addDays(1); // a new minute for every case
        tickAt(day, k.time);
        EXPECT_EQ(t.label(Label::Clock), k.text) << k.time.toString().toStdString();
    }
}

TEST_F(SchedulerTest, DayCodesMatchTheirDaysAcrossAWeek)
{
    // Sunday 5 March 2000 to Saturday 11 March; one letter per day, "x" = fires.
    struct Case {
        const char* code;
        const char* fires; // U M T W R F S
    } cases[] = {
        {"D", ".xxxxx."}, {"N", "x.....x"}, {"E", "xxxxxxx"}, {"R", "....x.."}, {"U", "x......"}, {"X", "......."},
    };
    // The entries have no on time, so one hide at 23:00 is the whole effect of a match. Moving to
    // the next day adds none, since twelve hours back from 22:59 do not reach yesterday's 23:00,
    // and the return to 5 March for a new code is a clock set back.
    for (const Case& k : cases) {
        QString got;
        for (int day = 0; day < 7; ++day) {
            calls.clear();
            armAuto({QString(k.code) + " --:-- 23:00 00"});
            QDate d = QDate(2000, 3, 5).addDays(day);
            tickAt(d, QTime(22, 59, 50));
            tickAt(d, QTime(23, 0, 0));
            got += count("hide") == 1 ? u'x' : u'.';
        }
        EXPECT_EQ(got, k.fires) << k.code;
    }
}

TEST_F(SchedulerTest, AddBuildsFixedColumnsAndRefusesBothTimesAtMidnight)
{
    // The columns are the day letter, five characters each for on and off, and two for the preset.
    // Short times are filled up with blanks and long ones cut, so 06:00:30 becomes 06:00. A preset
    // that is missing or no number becomes 00, and an empty day is refused.
    struct Case {
        const char *day, *on, *off, *preset, *entry; // entry "" = nothing added
    } cases[] = {
        {"M - Monday", "07:00", "08:30", "3", "M 07:00 08:30 03"},
        {"E - Every Day", "00:00", "00:01", "", "E 00:00 00:01 00"},
        {"E - Every Day", "00:00", "00:00", "5", ""},
        {"D - Weekday", "7:00", "08:00", "12", "D 7:00  08:00 12"},
        {"N - Weekend", "06:00:30", "7", "abc", "N 06:00 7     00"},
        {"", "07:00", "08:00", "1", ""},
    };
    for (const Case& k : cases) {
        QStringList oo{"U 05:00 05:30 00"};
        // The caller's list is extended in place, and after an addition the scheduler holds the
        // same list. A refusal leaves the caller's list as it was.
        bool added = s().addAutoEntry(oo, k.day, k.on, k.off, k.preset);
        QStringList expected{"U 05:00 05:30 00"};
        if (*k.entry)
            expected << k.entry;
        EXPECT_EQ(added, *k.entry != 0) << k.entry;
        EXPECT_EQ(oo, expected);
        if (added) {
            EXPECT_EQ(c().scheduler().state().autoList, expected);
        }
    }
}

TEST_F(SchedulerTest, FourCharacterTimeNeverMatches)
{
    QStringList oo;
    // The time is stored as 7:00 and a blank, which does not equal the clock's 07:00, so neither
    // the on nor the off time is worked.
    ASSERT_TRUE(s().addAutoEntry(oo, "E - Every Day", "7:00", "7:00", ""));
    armAuto(c().scheduler().state().autoList);
    tickAt(6, 59, 59);
    tickAt(7, 0, 0);
    tickAt(7, 0, 0, 400);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(s().fading());
}

TEST_F(SchedulerTest, DeleteSelectsSamePositionOrTheLast)
{
    // The selection returned stays at the same index, where the next entry has moved up, or falls
    // back to the last: deleting index 2 of three gives 1. An index outside the list removes
    // nothing and gives -1.
    struct Case {
        int selected, newSel;
        QStringList after;
    } cases[] = {
        {1, 1, {"a", "c"}},
        {2, 1, {"a", "b"}},
        {-1, -1, {"a", "b", "c"}},
        {7, -1, {"a", "b", "c"}},
    };
    for (const Case& k : cases) {
        QStringList oo{"a", "b", "c"};
        EXPECT_EQ(s().deleteAutoEntry(oo, k.selected), k.newSel);
        EXPECT_EQ(oo, k.after);
        // The scheduler's list is replaced even when nothing was deleted: it holds two entries
        // after the second row and three again after the third.
        EXPECT_EQ(c().scheduler().state().autoList, k.after);
    }
    QStringList one{"a"};
    EXPECT_EQ(s().deleteAutoEntry(one, 0), -1);
    EXPECT_TRUE(c().scheduler().state().autoList.isEmpty());
}

TEST_F(SchedulerTest, SnoozeAfterFiveMinutesCountsDownFiresAndDisarms)
{
    armAuto({});
    // The minute 12:00 is worked before the snooze is set, so it does not use up one of the five.
    tickAt(12, 0, 10);
    s().enableSnooze(true);
    s().chooseSnoozeMinutes(5);
    tickAt(12, 0, 10, 200);
    EXPECT_EQ(t.label(Label::Snooze), "05");
    const char* shown[] = {"04", "03", "02", "01"};
    for (int m = 1; m <= 4; ++m) {
        tickAt(12, m, 0);
        tickAt(12, m, 0, 200);
        EXPECT_EQ(t.label(Label::Snooze), shown[m - 1]);
        EXPECT_EQ(count("hide"), 0);
    }
    tickAt(12, 5, 0);
    EXPECT_EQ(t.label(Label::Snooze), "00");
    EXPECT_EQ(count("hide"), 1);
    EXPECT_EQ(c().cfg().snooze, 0);
    // Having fired, the snooze has switched itself off; its label shows 00 until the next tick
    // clears it.
    tickAt(12, 5, 0, 200);
    EXPECT_EQ(t.label(Label::Snooze), "");
    tickAt(12, 6, 0);
    EXPECT_EQ(count("hide"), 1);
}

TEST_F(SchedulerTest, CountChosenJustBeforeTheMinuteStillCountsDown)
{
    armAuto({});
    tickAt(12, 0, 30);
    tickAt(12, 0, 59, 900);
    fakes::configOf(c()).snooze = 1;
    s().chooseSnoozeMinutes(5); // the next tick is already the next minute's
    tickAt(12, 1, 0, 100);
    // The count falls at each new minute, not after sixty seconds, so it is already 4 only 200 ms
    // after the choice.
    EXPECT_EQ(c().scheduler().state().snoozeCount, 4);
    EXPECT_EQ(t.label(Label::Snooze), "04");
    EXPECT_EQ(count("hide"), 0);
}

TEST_F(SchedulerTest, SnoozeArmedFromSettingsFiresAtFirstMinute)
{
    armAuto({});
    fakes::configOf(c()).snooze = 1;
    // Mode 0 counts minutes, and the count is still 0 here: the first minute takes it to -1, which
    // also counts as run out and fires.
    fakes::configOf(c()).snoozeMode = 0;
    tickAt(12, 0, 0);
    EXPECT_EQ(t.label(Label::Snooze), "-01");
    EXPECT_EQ(count("hide"), 1);
    EXPECT_EQ(c().cfg().snooze, 0);
}

TEST_F(SchedulerTest, SnoozeAtSetTimeFiresEveryDayAndStaysArmed)
{
    armAuto({});
    fakes::configOf(c()).snooze = 1;
    // Mode 1 fires at a time of day. The label shows that time instead of a count, and firing does
    // not switch the snooze off.
    fakes::configOf(c()).snoozeMode = 1;
    fakes::configOf(c()).snoozeTime = "06:30";
    for (int day = 0; day < 3; ++day) {
        QDate d = QDate(2000, 3, 1).addDays(day);
        tickAt(d, QTime(6, 29, 59));
        EXPECT_EQ(t.label(Label::Snooze), "06:30");
        // Two ticks fall within 06:30, and together they must give one hide.
        tickAt(d, QTime(6, 30, 0, 400));
        tickAt(d, QTime(6, 30, 1));
        EXPECT_EQ(count("hide"), day + 1);
    }
    EXPECT_EQ(c().cfg().snooze, 1);
}

TEST_F(SchedulerTest, AutoOffRunsNothingAndKeepsSnoozeLabelEmpty)
{
    armAuto({"E 12:01 12:02 00"});
    fakes::configOf(c()).autoOnOff = 0;
    fakes::configOf(c()).snooze = 1;
    // A text left over must be cleared although no alarm work is done; the snooze setting itself
    // stays as it was.
    c().face().setLabel(Label::Snooze, "xx");
    for (int m = 0; m < 4; ++m) {
        tickAt(12, m, 0);
        tickAt(12, m, 0, 200);
    }
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(s().fading());
    EXPECT_EQ(t.label(Label::Snooze), "");
    EXPECT_EQ(c().scheduler().state().snoozeCount, 0);
    EXPECT_EQ(c().cfg().snooze, 1);
}

TEST_F(SchedulerTest, MinuteWorkRunsOncePerMinuteAlsoForLateTicksAndJumps)
{
    armAuto({});
    fakes::configOf(c()).snooze = 1;
    // The count serves as a meter: it drops by one for each minute worked, so its value tells how
    // many were.
    fakes::stateOf(c().scheduler()).snoozeCount = 20;
    tickAt(12, 0, 30); // 19
    for (int ms = 0; ms < 1000; ms += 200)
        tickAt(12, 1, 0, ms); // several ticks in second 00: once (18)
    for (int sec = 1; sec < 60; sec += 7)
        tickAt(12, 1, sec);
    EXPECT_EQ(c().scheduler().state().snoozeCount, 18);
    tickAt(12, 2, 7); // no tick in second 00 at all: still worked (17)
    EXPECT_EQ(c().scheduler().state().snoozeCount, 17);
    tickAt(12, 9, 30); // seven minutes suspended: each counted once (10)
    tickAt(12, 9, 31);
    EXPECT_EQ(c().scheduler().state().snoozeCount, 10);
    EXPECT_EQ(t.label(Label::Clock), "12:09 PM");
    tickAt(11, 0, 0); // clock set back: that minute only (9)
    EXPECT_EQ(c().scheduler().state().snoozeCount, 9);
}

TEST_F(SchedulerTest, LateTickStillSwitchesOff)
{
    armAuto({"E --:-- 07:30 00"});
    // No tick falls in second 00 of 07:30. The minute is still a new one at 07:30:02, so its off
    // time is worked then.
    tickAt(7, 29, 59, 800);
    tickAt(7, 30, 2); // the machine was busy through second 00
    EXPECT_EQ(count("hide"), 1);
}

TEST_F(SchedulerTest, NewDayRebuildsDateAtMidnightAndAfterSleepingThroughIt)
{
    tickAt(QDate(2000, 3, 4), QTime(23, 59, 59));
    EXPECT_EQ(c().scheduler().state().weekdayLetter, "S");
    EXPECT_EQ(t.label(Label::Date), "Sat Mar  4, 2000");
    tickAt(QDate(2000, 3, 5), QTime(0, 0, 0));
    EXPECT_EQ(c().scheduler().state().weekdayLetter, "U");
    EXPECT_EQ(t.label(Label::Date), "Sun Mar  5, 2000");
    EXPECT_EQ(t.label(Label::Weekday), "Sun");
    // Two midnights have passed since the last tick, and the labels must show the present day, not
    // the one after the day last shown.
    tickAt(QDate(2000, 3, 7), QTime(8, 0, 12)); // suspended from Sunday to Tuesday
    EXPECT_EQ(c().scheduler().state().weekdayLetter, "T");
    EXPECT_EQ(t.label(Label::Date), "Tue Mar  7, 2000");
}

TEST_F(SchedulerTest, OnTimeShowsWindowAndFadesInOverThirtySeconds)
{
    armAuto({"E 07:00 08:00 00"});
    tickAt(6, 59, 59);
    EXPECT_TRUE(calls.isEmpty());
    // The level set before the on time is the one the fade climbs to: halfway through its 30 s the
    // ramp stands at 0.8 * 15 / 30 = 0.4.
    c().playback().setVolume(0.8f);
    tickAt(7, 0, 0, 100);
    EXPECT_EQ(count("show"), 1);
    ASSERT_TRUE(s().fading());
    EXPECT_FLOAT_EQ(s().fadeLevel(), 0.f);
    tickAt(7, 0, 15, 100);
    EXPECT_NEAR(s().fadeLevel(), 0.4f, 0.01f);
    EXPECT_FLOAT_EQ(t.slider(Slider::Volume), 0.8f); // the knob shows the user's level meanwhile
    tickAt(7, 0, 30, 500);                           // the ramp counts from the first sound
    EXPECT_FALSE(s().fading());
    EXPECT_FLOAT_EQ(s().fadeLevel(), 0.8f);
    tickAt(7, 1, 0);
    EXPECT_EQ(count("show"), 1);
}

TEST_F(SchedulerTest, OffTimeFadesOutOverTenSecondsThenRestoresTheLevel)
{
    armAuto({"E --:-- 08:00 00"});
    fakes::configOf(c()).snoozeHide = 0;
    // The flag alone stands for music here; no engine is started.
    fakes::stateOf(c().playback()).playing = true;
    tickAt(7, 59, 59);
    c().playback().setVolume(0.6f);
    tickAt(8, 0, 0);
    EXPECT_TRUE(calls.isEmpty()); // SnoozeHide 0: the window stays
    ASSERT_TRUE(s().fadingOut());
    EXPECT_FLOAT_EQ(s().fadeLevel(), 0.6f);
    // Five of the ten seconds have run, which leaves half of 0.6.
    tickAt(8, 0, 5);
    EXPECT_NEAR(s().fadeLevel(), 0.3f, 0.01f);
    tickAt(8, 0, 10);
    EXPECT_FALSE(s().fading());
    EXPECT_FLOAT_EQ(s().fadeLevel(), 0.6f); // stopped, and the next play is not silent
}

TEST_F(SchedulerTest, OffWithoutATrayKeepsTheWindowVisible)
{
    // With no tray there would be no icon to bring a hidden window back, so the off time must not
    // ask for the hide.
    t.tray.hasTray = false;
    armAuto({"E --:-- 08:00 00"});
    tickAt(8, 0, 0);
    EXPECT_EQ(count("hide"), 0);
    t.tray.hasTray = true;
    tickAt(8, 0, 0); // same minute: nothing more
    // The hide left out is not made up when the tray returns within the minute; the entry's next
    // off time is a day later.
    tickAt(QDate(2000, 3, 2), QTime(8, 0, 0));
    EXPECT_EQ(count("hide"), 1);
}

TEST_F(SchedulerTest, OnTimeLeavesMusicAlonePlayingAlready)
{
    armAuto({"E 07:00 08:00 00"});
    // This is a real start and not just the flag, so the on time finds music running: it shows the
    // window but begins no fade.
    c().playback().play();
    ASSERT_TRUE(c().playback().state().playing);
    tickAt(7, 0, 0);
    EXPECT_EQ(count("show"), 1);
    EXPECT_FALSE(s().fading());
}

TEST_F(SchedulerTest, OnTimePlaysAfterAStartThatFoundNothingLeftThePlayingFlag)
{
    t.write("lists/wake.m3u", t.path("song.mp3").toUtf8() + "\n");
    fakes::configOf(c()).visPlPath = t.path("lists");
    fakes::stateOf(c().playback()).playing = true; // the flag says playing, yet no engine runs
    ASSERT_FALSE(c().playback().streamOpen());
    armAuto({"E 07:00 08:00 01"});
    tickAt(7, 0, 0);
    // The on time must go by the open stream and not by the flag; relying on the flag would leave
    // the alarm silent.
    EXPECT_TRUE(s().fading());
    EXPECT_TRUE(c().playback().streamOpen());
    EXPECT_EQ(c().playback().state().current, 1);
}

TEST_F(SchedulerTest, OnTimeOfNextEntryWinsOverOffTimeOfSameMinute)
{
    // At 08:00 the first entry ends and the second begins. Only the fade-in may run, since a
    // fade-out would end by stopping the music the second entry wants.
    armAuto({"E 07:00 08:00 00", "E 08:00 09:00 00"});
    c().playback().setVolume(0.5f);
    fakes::stateOf(c().playback()).playing = true;
    tickAt(8, 0, 0);
    EXPECT_TRUE(s().fading());
    EXPECT_FALSE(s().fadingOut());
    EXPECT_FLOAT_EQ(s().fadeLevel(), 0.f);
}

TEST_F(SchedulerTest, MovingTheVolumeKnobDuringAFadeEndsIt)
{
    armAuto({"E 07:00 08:00 00"});
    c().playback().setVolume(0.8f);
    tickAt(7, 0, 0);
    tickAt(7, 0, 10);
    // This is about 0.8 * 10 / 30 = 0.27. Once the user takes over, fadeLevel keeps the ramp's
    // last value and does not change to the 0.3 set by hand.
    float reached = s().fadeLevel();
    c().playback().setVolume(0.3f); // the user's hand
    tickAt(7, 0, 12);
    EXPECT_FALSE(s().fading());
    EXPECT_FLOAT_EQ(s().fadeLevel(), reached);
}

TEST(SchedulerClockJump, AClockSetDuringAFadeGoesOnFromTheLevelReached)
{
    // 5 s into the fade-in the level is 0.6 * 5 / 30 = 0.1, and 5 s into the fade-out it is half
    // of 0.6. For the fade-out at10 is no point on the ramp but the level given back after the
    // stop.
    struct Case {
        bool in;         // the on time's fade-in, else the off time's fade-out
        int jumpMinutes; // the clock set back or forward, 5 s into the fade
        float at5, at10; // levels 5 s and 10 s into the fade (the volume is 0.6)
    } cases[] = {
        {true, -60, 0.1f, 0.2f},  {true, +45, 0.1f, 0.2f}, {true, -24 * 60, 0.1f, 0.2f},
        {false, -20, 0.3f, 0.6f}, // done after 10 s: stopped, and the level is the user's again
        {false, +20, 0.3f, 0.6f},
    };
    for (const Case& k : cases) {
        fakes::TestPlayer t;
        Player& c = t.p();
        c.pl().append("Song", t.write("song.mp3", "x"));
        fakes::configOf(c).autoOnOff = 1;
        fakes::stateOf(c.scheduler()).autoList = {"E 07:00 08:00 00"};
        c.playback().setVolume(0.6f);
        const QDateTime start(QDate(2000, 3, 1), k.in ? QTime(7, 0) : QTime(8, 0));
        if (!k.in)
            fakes::stateOf(c.playback()).playing = true;
        // The first tick, one second early, works only its own minute, so the rows that start at
        // 08:00 do not switch on for 07:00 first.
        t.clock.current = start.addSecs(-1);
        c.scheduler().tick();
        t.clock.current = start;
        c.scheduler().tick();
        t.clock.current = start.addSecs(5);
        c.scheduler().tick();
        ASSERT_NEAR(c.scheduler().fadeLevel(), k.at5, 0.02f) << k.in << k.jumpMinutes;
        // setClock changes the time of day with no time having passed, while the assignments to
        // current stand for time running on. The level must therefore be the same before and after
        // the jump.
        t.clock.setClock(t.clock.current.addSecs(k.jumpMinutes * 60));
        c.scheduler().tick();
        EXPECT_TRUE(c.scheduler().fading()) << k.in << k.jumpMinutes;
        EXPECT_NEAR(c.scheduler().fadeLevel(), k.at5, 0.02f) << k.in << k.jumpMinutes;
        t.clock.current = t.clock.current.addSecs(5);
        c.scheduler().tick();
        EXPECT_NEAR(c.scheduler().fadeLevel(), k.at10, 0.02f) << k.in << k.jumpMinutes;
        // The fade has now had 35 s of running time, more than either kind needs: after a fade-in
        // the music plays on, after a fade-out it has stopped.
        t.clock.current = t.clock.current.addSecs(25);
        c.scheduler().tick();
        EXPECT_FALSE(c.scheduler().fading()) << k.in << k.jumpMinutes;
        EXPECT_FLOAT_EQ(c.scheduler().fadeLevel(), 0.6f) << k.in << k.jumpMinutes;
        EXPECT_EQ(c.playback().state().playing, k.in) << k.in << k.jumpMinutes;
    }
}

TEST_F(SchedulerTest, ALevelSetInTheDesktopMixerEndsAFadeAndStays)
{
    armAuto({"E 07:00 08:00 00"});
    c().playback().setVolume(0.8f);
    tickAt(7, 0, 0, 100);
    ASSERT_TRUE(s().fading());
    tickAt(7, 0, 10);
    // The cast holds because the test player hands out fake engines.
    auto* engine = static_cast<fakes::FakeEngine*>(c().playback().engine());
    ASSERT_TRUE(engine);
    // The pair is the level and the mute state that the engine reports as set from outside the
    // player.
    engine->outside = std::make_pair(0.5, false);
    tickAt(7, 0, 11);
    EXPECT_FALSE(s().fading()) << "the level is the user's now";
    // A fade still running would be at 0.8 * 20 / 30 = 0.53 by now and would overwrite the level
    // chosen in the mixer.
    tickAt(7, 0, 20);
    EXPECT_NEAR(c().playback().getWaveVolume(), 0.5f, 1e-4);
    EXPECT_NEAR(t.slider(Slider::Volume), 0.5f, 1e-4);
    EXPECT_NEAR(engine->gainL, 0.5, 1e-4);
}

TEST_F(SchedulerTest, VolumeFollowMovesKnobToMixerLevelOutsideFades)
{
    c().playback().setVolume(0.25f);
    // 65535 is full scale, so the knob has to move from 0.25 to 1 at the next tick.
    t.volume.set(65535, 65535); // the desktop's mixer moves the player's level
    tickAt(12, 0, 0);
    EXPECT_FLOAT_EQ(t.slider(Slider::Volume), c().playback().getWaveVolume());
    EXPECT_FLOAT_EQ(t.slider(Slider::Volume), 1.f);
}

TEST_F(SchedulerTest, PresetCountsPlaylistsAsTheSelectorListsThem)
{
    QString lists = t.path("lists");
    t.write("lists/b.m3u", "song.mp3\n");
    t.write("lists/A.PLS", "[playlist]\n");
    t.write("lists/sub/c.m3u", "x\n");
    t.write("lists/notes.txt", "");
    t.write("lists/Rock.DIR", "");
    fakes::configOf(c()).visPlPath = lists;
    // Numbers start at 1 and follow the names without regard to case, so A.PLS comes before b.m3u,
    // with the subfolder's list last. The text file and Rock.DIR are not counted. Number 0 and a
    // number past the end give an empty path.
    EXPECT_EQ(s().presetPlaylist(0), "");
    EXPECT_EQ(s().presetPlaylist(1), lists + "/A.PLS");
    EXPECT_EQ(s().presetPlaylist(2), lists + "/b.m3u");
    EXPECT_EQ(s().presetPlaylist(3), lists + "/sub/c.m3u");
    EXPECT_EQ(s().presetPlaylist(4), "");
    // With no folder set the search starts in the program folder, so z.m3u there becomes number 1
    // and the lists in its subfolder move up by one.
    fakes::configOf(c()).visPlPath.clear(); // the program folder, as the selector starts
    t.write("z.m3u", "");
    // Breadth first: the folder's own playlists before those of its subfolders.
    EXPECT_EQ(QDir::cleanPath(s().presetPlaylist(1)), QDir::cleanPath(t.path("z.m3u")));
    EXPECT_EQ(QDir::cleanPath(s().presetPlaylist(2)), QDir::cleanPath(t.path("lists/A.PLS")));
}

TEST_F(SchedulerTest, PresetOnTimeLoadsTheListFromItsFirstEntry)
{
    t.write("lists/wake.m3u", "../song.mp3\nmissing.mp3\n");
    fakes::configOf(c()).visPlPath = t.path("lists");
    // A current entry left from earlier must not carry over to the new list, where 3 would lie
    // past the end.
    fakes::stateOf(c().playback()).current = 3;
    armAuto({"E 07:00 08:00 01"});
    tickAt(7, 0, 0);
    EXPECT_EQ(c().playback().state().current, 1);
    // The preset replaces the playlist instead of adding to it, so the entry from SetUp is gone. A
    // missing file still keeps its place, which makes two.
    EXPECT_EQ(c().pl().count(), 2);
    EXPECT_TRUE(s().fading());
}

TEST_F(SchedulerTest, ListFileDropsBlankLinesAndIsRewrittenWithout)
{
    // Both kinds of line ending are read. Lines with nothing but blanks are dropped, while a line
    // that is no valid entry is kept with its outer blanks. On saving, each line ends in CR LF.
    t.write("autolist.txt", "M 07:00 08:30 03\r\n\r\n   \r\n X odd line \nE 06:00 06:30 00");
    s().loadAutoList();
    QStringList expected{"M 07:00 08:30 03", " X odd line ", "E 06:00 06:30 00"};
    EXPECT_EQ(c().scheduler().state().autoList, expected);
    ASSERT_TRUE(s().saveAutoList());
    QFile f(t.path("autolist.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("M 07:00 08:30 03\r\n X odd line \r\nE 06:00 06:30 00\r\n"));
}

TEST_F(SchedulerTest, MissingListFileGivesEmptyList)
{
    fakes::stateOf(c().scheduler()).autoList = QStringList{"stale"};
    // No file means no entries: the list held before must not stay in force.
    s().loadAutoList();
    EXPECT_TRUE(c().scheduler().state().autoList.isEmpty());
}

TEST_F(SchedulerTest, UnwritableListFileIsReportedNotFatal)
{
    QDir().mkpath(t.path("autolist.txt")); // a folder where the file should be
    fakes::stateOf(c().scheduler()).autoList = QStringList{"E 07:00 08:00 00"};
    EXPECT_FALSE(s().saveAutoList());
    // The failure is told twice, to the caller as false and to the user as one message naming the
    // file, and the folder is left in place.
    ASSERT_EQ(t.dialogs.messages.size(), 1);
    EXPECT_TRUE(t.dialogs.messages[0].contains("autolist.txt"));
    EXPECT_TRUE(QFileInfo(t.path("autolist.txt")).isDir());
}

TEST_F(SchedulerTest, OnTimeReallyPlaysFromSilenceAndOffTimeReallyStops)
{
    armAuto({"E 07:00 07:05 00"});
    c().playback().setVolume(1.0f);
    tickAt(6, 59, 59);
    tickAt(7, 0, 0, 100);
    EXPECT_TRUE(c().playback().state().playing);
    EXPECT_TRUE(t.engines.log.calls.contains("play"));
    // These 16-bit levels are read from the volume control, so they show what the fade does to the
    // sound, where fadeLevel gives only the scheduler's own figure.
    uint16_t l = 0, r = 0;
    t.volume.get(l, r);
    EXPECT_LT(l, 2000) << "the sound starts from silence";
    tickAt(7, 0, 15, 100);
    t.volume.get(l, r);
    EXPECT_NEAR(l, 32767, 2000); // half of full scale
    tickAt(7, 0, 30, 200);
    t.volume.get(l, r);
    EXPECT_EQ(l, 65535);

    // The off time only begins a ten-second fade-out, so the stop is due at 07:05:10 and not yet
    // here.
    tickAt(7, 5, 0, 100);
    EXPECT_TRUE(c().playback().state().playing) << "fading out, not yet stopped";
    tickAt(7, 5, 10, 200);
    EXPECT_FALSE(c().playback().state().playing);
    EXPECT_FALSE(c().playback().streamOpen());
    t.volume.get(l, r);
    EXPECT_EQ(l, 65535) << "the next play is not silent";
}

TEST_F(SchedulerTest, FadesRampFromTheirStartWhenTheTickTakesTime)
{
    // The window shown and the track rendered move the clock on within the
    // tick that switches on; the ramp must still begin at silence and climb.
    armAuto({"E 07:00 07:05 00"});
    c().playback().setVolume(1.0f);
    tickAt(6, 59, 59);
    tickAt(7, 0, 0, 100);
    ASSERT_TRUE(s().fading());
    EXPECT_LT(s().fadeLevel(), 0.01f);
    float last = s().fadeLevel();
    // Each level must exceed the one before and lie near sec / 30, so 3 s gives 0.1 and 29 s about
    // 0.97. The tolerance leaves room for the milliseconds by which the clock moved inside the
    // switching tick.
    for (int sec : {3, 10, 20, 29}) {
        tickAt(7, 0, sec, 100);
        ASSERT_TRUE(s().fading()) << sec;
        EXPECT_GT(s().fadeLevel(), last) << sec;
        EXPECT_NEAR(s().fadeLevel(), float(sec) / 30.f, 0.02f) << sec;
        last = s().fadeLevel();
    }
    tickAt(7, 0, 31);
    EXPECT_FALSE(s().fading());

    // The off time hides the window first; the fade-out still runs its 10 s.
    c().playback().setVolume(0.8f);
    tickAt(7, 5, 0, 100);
    EXPECT_EQ(count("hide"), 1);
    ASSERT_TRUE(s().fadingOut());
    EXPECT_TRUE(c().playback().state().playing);
    EXPECT_NEAR(s().fadeLevel(), 0.8f, 0.01f);
    // Half of the ten seconds leaves half of 0.8, and the music must not stop before the ramp is
    // over.
    tickAt(7, 5, 5, 100);
    EXPECT_TRUE(c().playback().state().playing);
    EXPECT_NEAR(s().fadeLevel(), 0.4f, 0.02f);
    tickAt(7, 5, 10, 200);
    EXPECT_FALSE(c().playback().state().playing);
}

TEST_F(SchedulerTest, OnTimePassesOverEntriesThatCannotPlayInListOrder)
{
    // 1 plays, 2 is gone, 3 is not media, 4 and 5 are refused by the engine
    // (5 only in some cases), 6 plays.
    c().pl().append("Gone", t.path("gone.mp3"));
    c().pl().append("Notes", t.write("notes.txt", "x"));
    c().pl().append("Bad", t.write("bad.wav", "x"));
    c().pl().append("Five", t.write("five.wav", "x"));
    c().pl().append("Six", t.write("six.wav", "x"));
    // Preset 00 keeps the playlist and begins at its current entry, so start decides where the
    // search begins. From 2 the entries 2, 3 and 4 are passed over and 5 plays; from 4, with
    // five.wav refused as well, 6 plays.
    struct Case {
        int start;
        bool fiveRefused;
        int plays; // 0: nothing
        const char* label;
    } cases[] = {
        {2, false, 5, "Skipped 2, 3, 4"},
        {4, true, 6, "Skipped 4, 5"},
        {1, false, 1, "Media"},
    };
    armAuto({"E 07:00 08:00 00"});
    c().playback().setVolume(0.9f);
    QDate day(2000, 3, 1);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.start);
        t.engines.refused = QStringList{t.path("bad.wav")};
        if (k.fiveRefused)
            t.engines.refused << t.path("five.wav");
        // The row before may have left a fade and music running. Both must end first, because an
        // on time leaves music alone that is already playing.
        s().finishFade();
        c().playback().stop();
        fakes::stateOf(c().playback()).current = int16_t(k.start);
        day = day.addDays(1);
        // A full day lies between the rows, so yesterday's off time at 08:00 is more than twelve
        // hours back and only the on time is worked.
        tickAt(day, QTime(7, 0, 0));
        EXPECT_EQ(c().playback().state().current, k.plays);
        EXPECT_TRUE(c().playback().sounding());
        EXPECT_TRUE(s().fading());
        EXPECT_EQ(t.label(Label::Status), k.label);
    }

    // Nothing playable from entry 2 on, and entry 1 refused too: the alarm
    // tone sounds instead, fading in to the user's level, and the entry stays
    // where the search began.
    s().finishFade();
    c().playback().stop();
    // The two files missing from this list are passed over without the engine: gone.mp3 does not
    // exist and notes.txt is not media.
    t.engines.refused = QStringList{t.path("song.mp3"), t.path("bad.wav"), t.path("five.wav"), t.path("six.wav")};
    fakes::stateOf(c().playback()).current = 3;
    tickAt(day.addDays(1), QTime(7, 0, 0));
    EXPECT_FALSE(c().playback().sounding());
    EXPECT_TRUE(s().tonePlaying());
    EXPECT_TRUE(s().fading());
    EXPECT_EQ(c().playback().state().current, 3);
    EXPECT_EQ(t.label(Label::Status), "No entry could be played: alarm tone");
}

TEST_F(SchedulerTest, TimeSleptThroughIsWorkedOnWaking)
{
    // 6 March 2000 is a Monday.
    struct Case {
        const char* name;
        QStringList list;
        int snoozeMode, snoozeCount; // snoozeMode -1: no snooze
        QDateTime sleep, wake;
        const char* expect; // "on": switched on with a fade-in, "off", or "" nothing
    } cases[] = {
        {"on time slept through, off time to come",
         {"E 07:00 08:00 00"},
         -1,
         0,
         QDateTime(QDate(2000, 3, 6), QTime(6, 50)),
         QDateTime(QDate(2000, 3, 6), QTime(7, 5)),
         "on"},
        {"its off time came too",
         {"E 07:00 08:00 00"},
         -1,
         0,
         QDateTime(QDate(2000, 3, 6), QTime(6, 50)),
         QDateTime(QDate(2000, 3, 6), QTime(8, 10)),
         "off"},
        {"another entry switched off since",
         {"E 07:00 09:00 00", "E --:-- 07:30 00"},
         -1,
         0,
         QDateTime(QDate(2000, 3, 6), QTime(6, 50)),
         QDateTime(QDate(2000, 3, 6), QTime(7, 45)),
         "off"},
        {"slept over midnight into the entry's day",
         {"T 06:30 09:00 00"},
         -1,
         0,
         QDateTime(QDate(2000, 3, 6), QTime(23, 0)),
         QDateTime(QDate(2000, 3, 7), QTime(7, 0)),
         "on"},
        {"not the entry's day",
         {"M 06:30 09:00 00"},
         -1,
         0,
         QDateTime(QDate(2000, 3, 6), QTime(23, 0)),
         QDateTime(QDate(2000, 3, 7), QTime(7, 0)),
         ""},
        {"older than twelve hours",
         {"E 07:00 21:00 00"},
         -1,
         0,
         QDateTime(QDate(2000, 3, 6), QTime(6, 0)),
         QDateTime(QDate(2000, 3, 6), QTime(19, 30)),
         ""},
        {"snooze time slept through",
         {},
         1,
         0,
         QDateTime(QDate(2000, 3, 6), QTime(6, 0)),
         QDateTime(QDate(2000, 3, 6), QTime(6, 45)),
         "off"},
        {"snooze count run out asleep",
         {},
         0,
         10,
         QDateTime(QDate(2000, 3, 6), QTime(6, 0)),
         QDateTime(QDate(2000, 3, 6), QTime(6, 15)),
         "off"},
        {"snooze count still running",
         {},
         0,
         30,
         QDateTime(QDate(2000, 3, 6), QTime(6, 0)),
         QDateTime(QDate(2000, 3, 6), QTime(6, 15)),
         ""},
    };
    // The minutes slept through decide together, and the last switch among them counts: with on at
    // 07:00 and another entry's off at 07:30, waking at 07:45 only hides. A count of 10 runs out
    // within 15 minutes, one of 30 does not. Waking at 19:30 looks back to 07:30, so the 07:00 on
    // time is too old.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The rebuilt player has neither the connection nor the entry made by SetUp, so both are
        // made again here.
        t.rebuild(); // a fresh player for every case
        QObject::connect(&c().win(), &WindowHooks::mainVisibleRequested,
                         [this](bool on) { calls << (on ? "show" : "hide"); });
        c().pl().append("Song", t.path("song.mp3"));
        c().playback().setVolume(0.8f);
        armAuto(k.list);
        fakes::configOf(c()).snooze = k.snoozeMode >= 0 ? 1 : 0;
        // The -1 that stands for no snooze in the table is raised to 0, so the setting never holds
        // it; the line above has already switched the snooze off.
        fakes::configOf(c()).snoozeMode = int16_t(std::max(0, k.snoozeMode));
        fakes::configOf(c()).snoozeTime = "06:30";
        fakes::stateOf(c().scheduler()).snoozeCount = int16_t(k.snoozeCount);
        calls.clear();
        // This tick fixes the last minute worked before the sleep and must not switch anything
        // itself.
        tickAt(k.sleep);
        ASSERT_TRUE(calls.isEmpty());
        tickAt(k.wake.addSecs(3));
        const QString expect = k.expect;
        EXPECT_EQ(count("show"), expect == "on" ? 1 : 0);
        EXPECT_EQ(count("hide"), expect == "off" ? 1 : 0);
        // fading is also true during a fade-out, so that is ruled out to single out the switching
        // on.
        EXPECT_EQ(s().fading() && !s().fadingOut(), expect == "on");
        if (expect == "on") {
            EXPECT_LT(s().fadeLevel(), 0.05f) << "from silence";
        }
        tickAt(k.wake.addSecs(62)); // the next minute does nothing more
        // The count covers both ticks, so a switch repeated in the minute after waking would make
        // it 2.
        EXPECT_EQ(count("show") + count("hide"), expect.isEmpty() ? 0 : 1);
    }
}

TEST_F(SchedulerTest, MachineIsHeldAwakeWhileAnOnTimeIsDue)
{
    armAuto({"E 07:00 08:00 00"});
    tickAt(18, 30); // 07:00 tomorrow is more than twelve hours away
    EXPECT_TRUE(t.inhibitor.log.isEmpty());
    // From 19:00 to 07:00 is exactly twelve hours, which still counts; at 18:30 it was half an
    // hour too far.
    tickAt(19, 0);
    EXPECT_EQ(t.inhibitor.held, "Alarm at 07:00");
    tickAt(20, 0);
    EXPECT_EQ(t.inhibitor.log.size(), 1) << "held once, not every minute";
    fakes::configOf(c()).autoOnOff = 0;
    tickAt(20, 0, 5); // switched off in the preferences: released at the next tick
    EXPECT_EQ(t.inhibitor.log.last(), "release");
    fakes::configOf(c()).autoOnOff = 1;
    tickAt(20, 0, 6);
    EXPECT_EQ(t.inhibitor.held, "Alarm at 07:00");
    QStringList oo{"E 21:30 22:00 00"};
    // The hold is renewed by this call itself, with no tick needed, and names the new on time.
    s().syncAutoList(oo); // the preferences changed the list
    EXPECT_EQ(t.inhibitor.held, "Alarm at 21:30");
    // Tomorrow's 21:30 is a day away, so no on time is left within twelve hours and the machine
    // may sleep again.
    tickAt(21, 30); // gone off: nothing more due today
    EXPECT_EQ(t.inhibitor.held, "");
    EXPECT_EQ(t.inhibitor.log.last(), "release");
}
