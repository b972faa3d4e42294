// The alarm's dependability through the composed player: the fallback tone,
// the fade's length, a muted desktop, the Test button, lateness, the wake
// timer and a start by that timer.
#include "scheduler/Scheduler.h"

#include "app/Lifecycle.h"
#include "fakes/TestPlayer.h"
#include "playback/Playback.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace tonvik;

namespace {

// A fixed date makes the day codes and the expected wake dates certain; the Monday after it is 6
// March.
const QDate kWednesday(2000, 3, 1);

// Each test or table row builds its own player, so no alarm, fade or log carries over. The
// scheduler reads a fake clock, so one tick can stand for hours passing, while Qt timers still
// need the event loop and real milliseconds.
struct Alarm {
    fakes::TestPlayer t;
    QStringList shown; // the main window brought back

    explicit Alarm(const QStringList& list = {"E 07:00 08:00 00"})
    {
        QObject::connect(&c().win(), &WindowHooks::mainVisibleRequested,
                         [this](bool on) { shown << (on ? "show" : "hide"); });
        // Without this switch the scheduler works no entry of the list, whatever the time.
        fakes::configOf(c()).autoOnOff = 1;
        c().playback().setVolume(0.8f);
        fakes::stateOf(c().scheduler()).autoList = list;
    }
    Player& c() { return t.p(); }
    Scheduler& s() { return t.p().scheduler(); }
    void tickAt(const QDateTime& when)
    {
        t.clock.current = when;
        s().tick();
    }
    void tickAt(int h, int m, int sec = 0) { tickAt(QDateTime(kWednesday, QTime(h, m, sec))); }
    // The list's on time at 07:00, the minute before worked first.
    void wake()
    {
        // A first tick works only its own minute, so this one fixes the point from which 07:00 is
        // the next minute due.
        tickAt(6, 59, 59);
        tickAt(7, 0, 0);
    }
    QString status() const { return t.label(Label::Status); }
    // The engine the tone holds: the last one made while it plays.
    fakes::FakeEngine* toneEngine() { return s().tonePlaying() ? t.engines.last : nullptr; }
};

} // namespace

TEST(Alarm, ToneSoundsWhenNothingPlaysAndEndsAtTheOffTimeTheSnoozeOrAStop)
{
    // Three ways of having nothing to play are each paired with a different way of ending the
    // tone. The ending begins 30 s into the alarm, when the fade-in is over.
    struct Case {
        const char* why;
        std::function<void(Alarm&)> setUp;
        std::function<void(Alarm&)> end; // what stops it, from 07:00:30
    } cases[] = {
        {"an empty list, off time", [](Alarm&) {},
         [](Alarm& a) {
             a.tickAt(8, 0, 0);
             EXPECT_TRUE(a.s().tonePlaying()) << "fading out";
             a.tickAt(8, 0, 10);
         }},
        {"every entry missing, snooze",
         [](Alarm& a) {
             a.c().pl().append("Gone", a.t.path("gone.mp3"));
             a.c().pl().append("Also gone", a.t.path("gone2.mp3"));
             fakes::configOf(a.c()).snooze = 1;
             fakes::configOf(a.c()).snoozeMode = 1;
             fakes::configOf(a.c()).snoozeTime = "07:30";
         },
         [](Alarm& a) {
             a.tickAt(7, 30, 0);
             a.tickAt(7, 30, 10);
         }},
        {"every entry refused, the user's stop",
         [](Alarm& a) {
             a.t.add("bad.wav");
             a.t.add("worse.ogg");
             a.t.engines.refused = QStringList{a.t.path("bad.wav"), a.t.path("worse.ogg")};
         },
         [](Alarm& a) { a.c().playback().stop(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        Alarm a;
        k.setUp(a);
        a.wake();
        // toneEngine gives nullptr while no tone plays, and the lines below dereference it, so a
        // failure must end the test here.
        ASSERT_TRUE(a.s().tonePlaying());
        EXPECT_EQ(a.status(), "No entry could be played: alarm tone");
        EXPECT_EQ(a.shown, QStringList{"show"});
        EXPECT_TRUE(a.t.engines.log.calls.filter("open:").last().endsWith("/alarm-tone.wav"));
        // At the alarm's level: it fades in with the alarm, to the user's level.
        a.tickAt(7, 0, 15);
        // Halfway through the 30 s fade the level is 0.8 * 15 / 30 = 0.4.
        EXPECT_NEAR(a.toneEngine()->gainL, 0.4, 0.02);
        a.tickAt(7, 0, 30);
        EXPECT_NEAR(a.toneEngine()->gainL, 0.8, 0.01);
        // It repeats until something stops it.
        a.toneEngine()->ended = true;
        // The rewind is done by a step that runs in real time, so three steps are waited for;
        // setting the fake clock would not bring it about.
        QTest::qWait(3 * AlarmTone::kStepMs);
        EXPECT_TRUE(a.t.engines.log.calls.contains("SetPosition:0"));
        a.toneEngine()->ended = false;

        k.end(a);
        EXPECT_FALSE(a.s().tonePlaying());
        a.tickAt(9, 0, 0); // a later tick finds the alarm over
        EXPECT_FALSE(a.s().alarmOn());
        // However the tone ended, the user's level must be back, or the next play would start too
        // low.
        EXPECT_FLOAT_EQ(a.s().fadeLevel(), 0.8f);
    }
}

TEST(Alarm, AStreamThatDoesNotStartInTimeGivesWayToTheTone)
{
    Alarm a;
    a.c().pl().append("Dead radio", "http://127.0.0.1:9/dead");
    // The start limit runs in real time, so it is cut to 100 ms for the test.
    fakes::StateAccess::startLimitMs(a.s()) = 100;
    // The stream's open never answers: it is given up at the limit.
    a.t.engines.held = QStringList{"http://127.0.0.1:9/dead"};
    a.wake();
    EXPECT_FALSE(a.s().tonePlaying()) << "not before the limit";
    // The event loop must run for the limit to expire; the 5 s deadline only keeps a failure from
    // hanging the test.
    QDeadlineTimer limit(5000);
    while (!a.s().tonePlaying() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(a.t.engines.log.calls.contains("CancelOpen"));
    EXPECT_TRUE(a.s().tonePlaying());
    EXPECT_EQ(a.status(), "No entry could be played: alarm tone");
}

TEST(Alarm, WithNoSoundOutputTheLogTheTipAndTheLabelSaySo)
{
    Alarm a;
    // With no engine to be had, neither an entry nor the tone can sound. The fade must then be
    // over and the user's level given back.
    a.t.engines.canCreate = false;
    a.wake();
    EXPECT_FALSE(a.s().tonePlaying());
    EXPECT_FALSE(a.s().fading());
    EXPECT_FLOAT_EQ(a.s().fadeLevel(), 0.8f) << "not left at the ramp's silent start";
    EXPECT_EQ(a.status(), "No sound output: alarm silent");
    EXPECT_TRUE(a.t.tray.tip.startsWith("Tonvik Pro: The alarm is silent: no sound output could be opened"))
        << a.t.tray.tip.toStdString();
    EXPECT_TRUE(a.t.sink.log.isEmpty()) << "nothing sounds, so the desktop is left alone";
}

TEST(Alarm, TheFadeLengthIsASettingAndTheFadeOutNeverOutlastsIt)
{
    // The fade-in is linear: 3 s into 5 s gives 0.6, and 3 s into 30 s gives 0.1. The fade-out
    // takes the same setting but at most 10 s, so 5 gives 5 and 600 gives 10. A negative length is
    // expected to act like 0, and 9999 like 600.
    struct Case {
        int seconds;
        float at3;      // the level 3 s into the on time, of 1.0
        int outSeconds; // the off time's fade-out
    } cases[] = {{30, 0.1f, 10}, {0, 1.0f, 0}, {5, 0.6f, 5}, {600, 0.005f, 10}, {-4, 1.0f, 0}, {9999, 0.005f, 10}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seconds);
        Alarm a;
        a.t.add("song.mp3");
        fakes::configOf(a.c()).alarmFade = int16_t(k.seconds);
        a.c().playback().setVolume(1.0f);
        a.wake();
        ASSERT_TRUE(a.c().playback().sounding());
        a.tickAt(7, 0, 3);
        EXPECT_NEAR(a.s().fadeLevel(), k.at3, 0.01f);
        // Ending the fade-in by hand puts the level at the user's 1.0, so the off time starts from
        // full whatever the length.
        a.s().finishFade();
        a.tickAt(8, 0, 0);
        // With a length of 0 the tick at the off time has already stopped the music. Otherwise it
        // must still play one second before the end, which tells the right length from a shorter
        // one.
        if (k.outSeconds > 0) {
            a.tickAt(8, 0, k.outSeconds - 1);
            EXPECT_TRUE(a.c().playback().state().playing);
            a.tickAt(8, 0, k.outSeconds);
        }
        EXPECT_FALSE(a.c().playback().state().playing);
        EXPECT_FLOAT_EQ(a.s().fadeLevel(), 1.0f);
    }
}

TEST(Alarm, AMutedDesktopIsRaisedForTheAlarmAndPutBackAfter)
{
    // The log's numbers after raise are the threshold and the level to raise to. The floor is a
    // percentage, so 70 becomes 0.7, and a floor under the threshold is lifted to it: 5 gives 0.2,
    // not 0.05.
    struct Case {
        const char* how;
        int unmute, floor;
        std::function<void(Alarm&)> end;
        const char* log;
    } cases[] = {
        {"off time", 1, 50,
         [](Alarm& a) {
             a.tickAt(8, 0, 0);
             a.tickAt(8, 0, 10);
         },
         "raise 0.2 0.5,restore"},
        {"the user's stop", 1, 70, [](Alarm& a) { a.c().playback().stop(); }, "raise 0.2 0.7,restore"},
        {"a pause", 1, 50, [](Alarm& a) { a.c().playback().togglePause(); }, "raise 0.2 0.5,restore"},
        {"shut-down", 1, 50, [](Alarm& a) { a.c().lifecycle().shutDown(); }, "raise 0.2 0.5,restore"},
        {"a floor below the threshold", 1, 5, [](Alarm& a) { a.c().playback().stop(); }, "raise 0.2 0.2,restore"},
        {"turned off", 0, 50, [](Alarm& a) { a.c().playback().stop(); }, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        Alarm a;
        a.t.add("song.mp3");
        fakes::configOf(a.c()).alarmUnmute = int16_t(k.unmute);
        fakes::configOf(a.c()).alarmFloor = int16_t(k.floor);
        a.wake();
        a.tickAt(7, 0, 30);
        EXPECT_EQ(a.t.sink.raised, k.unmute == 1);
        k.end(a);
        // This tick comes after each of the endings, so a second raise or restore would show up in
        // the log.
        a.tickAt(8, 0, 11);
        EXPECT_EQ(a.t.sink.log.join(u','), k.log);
    }
}

TEST(Alarm, TestPlaysTheEntryNowWithAFiveSecondFadeAndStopsAfterTwentySeconds)
{
    // The list is empty and the switch goes off below, so whatever sounds later comes from
    // testEntry and not from a due time.
    Alarm a{QStringList()};
    a.t.add("song.mp3");
    a.t.write("lists/wake.m3u", a.t.path("wake.ogg").toUtf8() + "\n");
    a.t.write("wake.ogg", "x");
    fakes::configOf(a.c()).visPlPath = a.t.path("lists");
    fakes::configOf(a.c()).autoOnOff = 0; // a test does not need the list switched on
    a.t.play(1);
    ASSERT_TRUE(a.c().playback().sounding());
    a.tickAt(10, 0, 0);

    // The entry is for Monday at 07:00 and the clock says Wednesday 10:00: a test ignores the
    // entry's day and times but does load its preset, here the first list in the folder.
    a.s().testEntry("M 07:00 08:00 01");
    EXPECT_TRUE(a.s().testing());
    EXPECT_EQ(a.c().playback().state().songPath, a.t.path("wake.ogg")) << "the entry's preset, not what played";
    EXPECT_TRUE(a.c().playback().sounding());
    EXPECT_EQ(a.t.sink.log, QStringList{"raise 0.2 0.5"});
    a.t.clock.advance(2500);
    a.s().tick();
    // 2.5 s into the test's 5 s fade the level is half of 0.8.
    EXPECT_NEAR(a.s().fadeLevel(), 0.4f, 0.02f);

    // The test's end is a Qt timer in real time. Its interval is checked first because start(20)
    // overwrites it.
    QTimer& end = fakes::StateAccess::testEnd(a.s());
    EXPECT_EQ(end.interval(), 20000);
    end.start(20); // twenty seconds, shortened
    QTest::qWait(150);
    EXPECT_FALSE(a.s().testing());
    EXPECT_FALSE(a.c().playback().state().playing);
    EXPECT_FLOAT_EQ(a.s().fadeLevel(), 0.8f);
    EXPECT_EQ(a.t.sink.log, QStringList({"raise 0.2 0.5", "restore"}));

    // Nothing to play: the test sounds the tone, and stopping it ends that too.
    a.c().pl().clear();
    // The playlist is empty and the folder holds no lists, so the entry finds nothing to start.
    fakes::configOf(a.c()).visPlPath = a.t.path("none");
    a.s().testEntry("E 07:00 08:00 00");
    EXPECT_TRUE(a.s().tonePlaying());
    a.s().stopTest();
    EXPECT_FALSE(a.s().tonePlaying());
    EXPECT_FALSE(a.s().testing());
}

TEST(Alarm, AnOnTimeWorkedLateSoundsAtMostTheLimitLateAndSaysWhen)
{
    // Lateness counts in whole minutes: 09:00:40 is 120 minutes after 07:00 and still sounds,
    // 09:01 is 121 and does not. The off time at 10:00 lies after each wake, so the limit alone
    // decides.
    struct Case {
        int limit;
        QTime woke;
        const char* label; // nullptr: nothing switched on
    } cases[] = {
        {120, QTime(7, 14, 3), "Alarm 07:00 (woke 07:14)"},
        {120, QTime(9, 0, 40), "Alarm 07:00 (woke 09:00)"},
        {120, QTime(9, 1, 0), nullptr},
        {10, QTime(7, 14, 3), nullptr},
        {0, QTime(7, 0, 0), "Media"}, // on time: not late
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.woke.toString().toStdString());
        Alarm a({"E 07:00 10:00 00"});
        a.t.add("song.mp3");
        fakes::configOf(a.c()).alarmLate = int16_t(k.limit);
        a.tickAt(6, 50, 0); // then suspended
        a.tickAt(QDateTime(kWednesday, k.woke));
        EXPECT_EQ(a.c().playback().sounding(), k.label != nullptr);
        EXPECT_EQ(a.shown.size(), k.label ? 1 : 0);
        if (k.label) {
            EXPECT_EQ(a.status(), k.label);
        }
    }
}

TEST(Alarm, TheWakeTimerFollowsTheNextOnTimeAMinuteEarlyAndGoesWithAuto)
{
    Alarm a({"M 07:00 08:00 02", "E 22:30 23:00 00"});
    a.tickAt(20, 0);
    // At 20:00 the nearest on time is today's 22:30, from the second entry, so the timer is set
    // for 22:29 with #2, counting entries from 1.
    EXPECT_EQ(a.t.wake.log, QStringList{"2000-03-01 22:29 #2"});
    a.tickAt(20, 1);
    EXPECT_EQ(a.t.wake.log.size(), 1) << "armed once, not every minute";
    a.tickAt(22, 30); // gone off: tomorrow's is next
    EXPECT_EQ(a.t.wake.log.last(), "2000-03-02 22:29 #2");
    a.s().syncAutoList({"M 07:00 08:00 02"}); // the preferences changed the list
    // Only the Monday entry is left, and the next Monday is 6 March. syncAutoList sets the timer
    // at once, without waiting for a tick.
    EXPECT_EQ(a.t.wake.log.last(), "2000-03-06 06:59 #1");
    EXPECT_EQ(a.t.wake.at, QDateTime(QDate(2000, 3, 6), QTime(6, 59)));
    fakes::configOf(a.c()).autoOnOff = 0;
    // The minute 22:30 has been worked already, so this shows that the switch is looked at within
    // a minute too, not only when a new one begins.
    a.tickAt(22, 30, 5);
    EXPECT_EQ(a.t.wake.log.last(), "disarm");
    // Being able to wake the machine does not depend on the switch, which is still off here.
    EXPECT_TRUE(a.s().wakesFromSleep());
    a.t.wake.canWake = false;
    EXPECT_FALSE(a.s().wakesFromSleep());
}

TEST(Alarm, StartedByTheTimerItSwitchesOnAsIfItHadBeenRunning)
{
    // A new scheduler's first tick works only the current minute, so at 07:03 the 07:00 entry is
    // missed unless startedForAlarm names it. The off time still limits this: by 10:00 the entry
    // is over.
    struct Case {
        QTime started;
        bool told; // --alarm 1 given
        const char* label;
    } cases[] = {
        {QTime(7, 3, 10), true, "Alarm 07:00 (woke 07:03)"},
        {QTime(7, 3, 10), false, nullptr}, // an ordinary start does not look back
        {QTime(6, 59, 20), true, "Media"}, // the timer is a minute early: the clock does it
        {QTime(10, 0, 0), true, nullptr},  // later than the off time
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.started.toString().toStdString());
        Alarm a({"E 07:00 08:00 00"});
        a.t.add("song.mp3");
        // The order matters: the clock first, then the number of the entry that woke the machine,
        // and only then the first tick.
        a.t.clock.current = QDateTime(kWednesday, k.started);
        if (k.told)
            a.s().startedForAlarm(1);
        a.s().tick();
        // A start at 06:59:20 has nothing to make up, so the ordinary tick at 07:00 switches on
        // and the label names no waking time.
        if (k.started < QTime(7, 0))
            a.tickAt(7, 0, 0);
        EXPECT_EQ(a.c().playback().sounding(), k.label != nullptr);
        if (k.label) {
            EXPECT_EQ(a.status(), k.label);
        }
    }
}
