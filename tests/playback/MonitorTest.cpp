/*
 * Feeds positions to the monitor tick and checks what it makes of them: the time text, the
 * position slider, A-B jumps, and the move to another entry at the end of a track, after an intro
 * or when a picture has had its time. Engine tracks go by the position the engine reports, here
 * 100 s long unless a test sets another length, while pictures have no engine and count ticks of
 * 25 ms. The later tests cover pause, seek and stop, and the search that passes over entries which
 * cannot play. Some tests write the state directly through stateOf, to set a mode without going
 * through its button.
 */
#include "playback/PlaybackFixture.h"
#include "playback/PlayableSearch.h"
#include "playlist/Playlist.h"

#include <QFile>
#include <set>

using namespace tonvik;
using tonvik::testing::PlaybackFixture;

class Monitor : public PlaybackFixture {
public:
    Monitor()
    {
        for (const char* f : {"a.wav", "b.wav", "c.wav"})
            paths << add(f);
    }
    // In list order, so entry n, counted from 1, is paths[n - 1].
    QStringList paths;
};

TEST_F(Monitor, TimeTextShowsElapsedOrRemaining)
{
    struct Case {
        double pos;
        bool remaining;
        const char* text;
        // Whole seconds with halves going to the even one: 65.5 and 66.5 both show 66. Remaining
        // time is rounded after the subtraction, so 100 - 30.4 = 69.6 shows 70, and 0.4 left still
        // carries its minus sign as -0:00.
        int shown;
    } cases[] = {
        {0.4, false, "0:00", 0},   {65.5, false, "1:06", 66}, {66.5, false, "1:06", 66},
        {30.4, true, "-1:10", 70}, {99.6, true, "-0:00", 0},  {10.0, true, "-1:30", 90},
    };
    play(1);
    for (const Case& k : cases) {
        fakes::stateOf(c.playback()).showsRemaining = k.remaining;
        tickAt(k.pos);
        EXPECT_EQ(t.label(Label::Time), k.text) << k.pos;
        EXPECT_EQ(c.playback().state().timeShown, k.shown) << k.pos;
        EXPECT_DOUBLE_EQ(c.playback().state().remain, 100 - k.pos);
    }
}

TEST_F(Monitor, TimeTextIsWrittenAgainAfterAStop)
{
    play(1);
    tickAt(0.2);
    EXPECT_EQ(t.label(Label::Time), "0:00");
    pb.stop();
    EXPECT_EQ(t.label(Label::Time), "");
    EXPECT_FALSE(t.knob(Slider::Position).visible);
    play(1);
    // Second 0 was also the last one shown before the stop. A tick that writes only when the
    // second changes would leave the label empty here, unless the stop forgets the shown second.
    tickAt(0.1);
    EXPECT_EQ(t.label(Label::Time), "0:00");
}

TEST_F(Monitor, PositionSliderFollowsCutToFourDecimalsUnlessDragged)
{
    play(1);
    tickAt(33.33339);
    // 33.33339 of 100 s is 0.3333339. The float comparison allows only a few last-place units, so
    // the digits after the fourth must really be gone.
    EXPECT_FLOAT_EQ(t.slider(Slider::Position), 0.3333f);
    // Slider 1 is held from here on, and a tick that still moved it would pull the knob out of the
    // user's hand.
    c.sliders().mouseDown(1, QPoint());
    tickAt(50);
    EXPECT_FLOAT_EQ(t.slider(Slider::Position), 0.3333f);
    EXPECT_EQ(t.label(Label::Time), "0:50") << "the time keeps counting during a drag";
}

TEST_F(Monitor, EndOfTrackFollowsThePlayModes)
{
    struct Case {
        const char* name;
        bool repeat, shuffle, stp;
        // Entry numbers count from 1, while the selected row checked below counts from 0.
        int start, next;
        bool playing;
    } cases[] = {
        {"next", false, false, false, 1, 2, true},
        {"repeat", true, false, false, 2, 2, true},
        {"repeat wins over shuffle", true, true, false, 2, 2, true},
        {"last entry stops on the first", false, false, false, 3, 1, false},
        {"stop after track", false, false, true, 1, 2, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from a stopped player, so the modes written next do not act on the
        // track of the case before.
        pb.stop();
        fakes::stateOf(c.playback()).repeat = k.repeat;
        fakes::stateOf(c.playback()).shuffle = k.shuffle;
        fakes::stateOf(c.playback()).stopAfterTrack = k.stp;
        play(k.start);
        calls().clear();
        tickAt(99.9);
        EXPECT_EQ(c.playback().state().current, k.start) << "not before the end";
        tickAt(100);
        EXPECT_EQ(c.playback().state().current, k.next);
        EXPECT_EQ(c.playback().state().playing, k.playing);
        EXPECT_EQ(pb.streamOpen(), k.playing);
        EXPECT_EQ(c.pl().selected(), k.next - 1);
        // Stop after track still opens entry 2 and shows its name, but no stream is left open.
        // Only the end of the list, which lands on entry 1 without playing, is left out of these
        // two checks.
        if (k.next != 1 || k.playing) {
            EXPECT_TRUE(calls().contains("open:" + paths[k.next - 1]));
            EXPECT_EQ(t.label(Label::Title), c.pl().name(k.next - 1));
        }
    }
}

TEST_F(Monitor, EngineThatEndsEarlyEndsTheTrack)
{
    play(1);
    tickAt(42);
    // The position stays at 42 of 100, so only the engine's own end flag can move the player on.
    eng()->ended = true;
    tickAt(42);
    EXPECT_EQ(c.playback().state().current, 2);
    EXPECT_TRUE(c.playback().state().playing);
}

TEST_F(Monitor, ShuffleDrawsEveryEntryAndStaysInRange)
{
    add("d.wav");
    add("e.wav");
    fakes::stateOf(c.playback()).shuffle = true;
    // A fixed seed makes the same draws on each run, so the test cannot fail by chance.
    c.playback().seedShuffle(7);
    play(1);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        // Every tick at 100 ends the current track and so makes one more draw.
        tickAt(100);
        ASSERT_GE(c.playback().state().current, 1);
        ASSERT_LE(c.playback().state().current, 5);
        seen.insert(c.playback().state().current);
    }
    EXPECT_EQ(seen.size(), 5u);
}

// With a single entry the draw must accept the one that has just ended. Insisting on a different
// entry would never find one.
TEST_F(PlaybackFixture, ShuffleWithOneEntryAlwaysPicksIt)
{
    add("only.wav");
    fakes::stateOf(c.playback()).shuffle = true;
    play(1);
    for (int i = 0; i < 20; ++i) {
        tickAt(100);
        ASSERT_EQ(c.playback().state().current, 1);
        ASSERT_TRUE(c.playback().state().playing);
    }
}

TEST_F(Monitor, IntroAdvancesJustAfterTenSeconds)
{
    fakes::stateOf(c.playback()).intro = true;
    play(1);
    tickAt(10.0);
    EXPECT_EQ(c.playback().state().current, 1);
    // One tick of 25 ms past the limit. Exactly 10.0 is not yet over it.
    tickAt(10.025);
    EXPECT_EQ(c.playback().state().current, 2);
    EXPECT_TRUE(c.playback().state().playing);
}

TEST(MonitorIntro, SkipsAShorterNextEntryOrAnAddressButNotAPicture)
{
    using enum PlaybackState::Output;
    struct Case {
        const char* second; // the entry after a 100 s track
        int lands;
        PlaybackState::Output output;
    } cases[] = {
        {"short.wav", 3, Engine},
        {"http://example.invalid/live", 3, Engine},
        {"pic.jpg", 2, Timed},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.second);
        fakes::TestPlayer t;
        Player& c = t.p();
        // The middle of the slider, which is normal speed. This player is built here without the
        // fixture.
        c.playback().setRate(0.5f);
        c.pl().append("a", t.write("a.wav", "data"));
        QString second = QString(k.second).startsWith("http") ? QString(k.second) : t.write(k.second, "data");
        c.pl().append("second", second);
        c.pl().append("e", t.write("e.wav", "data"));
        // Shorter than the ten seconds of an intro, so entry 2 is passed over and entry 3 plays.
        t.engines.durations[t.path("short.wav")] = 8;
        fakes::stateOf(c.playback()).intro = true;
        c.playback().play();
        // Half a second past the intro limit, so the single tick below has to advance. The cast
        // relies on entry 1 having an engine, which a picture would not.
        static_cast<fakes::FakeEngine*>(c.playback().engine())->at = 10.5;
        c.playback().monitorTick();
        EXPECT_EQ(c.playback().state().current, k.lands);
        EXPECT_EQ(c.playback().state().output, k.output);
        EXPECT_TRUE(c.playback().state().playing);
    }
}

TEST_F(Monitor, RepeatJumpsBackFromBToA)
{
    t.button(Command::SetRepeatB).visible = true; // a skin with a separate B button
    play(1);
    tickAt(20.4);
    pb.repeatAb(c.binder().hasButton(Command::SetRepeatB));
    tickAt(29.6);
    pb.setRepeatB();
    // The points are whole seconds, rounded: 20.4 becomes 20 and 29.6 becomes 30. That is why 29.9
    // does not jump yet and 30 does.
    EXPECT_EQ(c.playback().state().repeatFrom, 20);
    EXPECT_EQ(c.playback().state().repeatTo, 30);
    calls().clear();
    tickAt(29.9);
    EXPECT_TRUE(calls().isEmpty());
    tickAt(30);
    EXPECT_EQ(calls(), QStringList({"SetPosition:20"}));
    EXPECT_EQ(c.playback().state().current, 1);
}

TEST_F(Monitor, BBeforeAJumpsToAOnEveryTick)
{
    t.button(Command::SetRepeatB).visible = true;
    play(1);
    tickAt(40);
    pb.repeatAb(c.binder().hasButton(Command::SetRepeatB));
    tickAt(30);
    pb.setRepeatB();
    calls().clear();
    tickAt(35);
    tickAt(40);
    // The jump lands on 40, which is again past B at 30, so the next tick jumps once more. The
    // track does not move on until the points are cleared or changed.
    tickAt(40);
    EXPECT_EQ(calls(), QStringList({"SetPosition:40", "SetPosition:40", "SetPosition:40"}));
}

TEST_F(Monitor, SingleRepeatButtonCyclesAThenBThenOff)
{
    play(1);
    tickAt(0.4);
    // No separate B button is visible here, so the one button does all three steps: set A, set B,
    // clear both.
    pb.repeatAb(c.binder().hasButton(Command::SetRepeatB));
    // 0.4 rounds to 0, the same value that means no point is set, so the next press cannot tell
    // that A was chosen.
    EXPECT_EQ(c.playback().state().repeatFrom, 0);
    tickAt(3);
    pb.repeatAb(c.binder().hasButton(Command::SetRepeatB));
    EXPECT_EQ(c.playback().state().repeatFrom, 3) << "A = 0 counts as unset, so A is set again";
    EXPECT_EQ(c.playback().state().repeatTo, 0);
    tickAt(8);
    pb.repeatAb(c.binder().hasButton(Command::SetRepeatB));
    EXPECT_EQ(c.playback().state().repeatTo, 8);
    pb.repeatAb(c.binder().hasButton(Command::SetRepeatB));
    EXPECT_EQ(c.playback().state().repeatFrom, 0);
    EXPECT_EQ(c.playback().state().repeatTo, 0);

    tickAt(4);
    pb.repeatAb(c.binder().hasButton(Command::SetRepeatB));
    tickAt(6);
    pb.repeatAb(c.binder().hasButton(Command::SetRepeatB));
    // Both points, 4 and 6, are set by now. Kept, they would send the next track back to 4 as soon
    // as it reached 6.
    pb.nextTrack();
    EXPECT_EQ(c.playback().state().repeatFrom, 0) << "a track start clears the points";
    EXPECT_EQ(c.playback().state().repeatTo, 0);
}

TEST_F(PlaybackFixture, PictureLasts200TicksCountingUpOrDown)
{
    add("pic.jpg");
    QString b = add("b.wav");
    play(1);
    ticks(1);
    EXPECT_EQ(t.label(Label::Time), "0:00");
    // 199 ticks make 4.975 s, shown as 0:05 while the picture is still up; the 200th completes 5 s
    // and moves on.
    ticks(198);
    EXPECT_EQ(c.playback().state().current, 1);
    EXPECT_EQ(t.label(Label::Time), "0:05");
    ticks(1);
    EXPECT_EQ(c.playback().state().current, 2);
    EXPECT_TRUE(t.engines.log.calls.contains("open:" + b));

    fakes::stateOf(c.playback()).showsRemaining = true;
    play(1);
    ticks(1);
    EXPECT_EQ(t.label(Label::Time), "-0:05");
    // 0.025 s are left after 199 ticks, which rounds to zero though the picture has not ended.
    ticks(198);
    EXPECT_EQ(t.label(Label::Time), "-0:00");
    EXPECT_EQ(c.playback().state().current, 1);
}

TEST_F(PlaybackFixture, PausedPictureHoldsItsCount)
{
    add("pic.jpg");
    add("b.wav");
    play(1);
    ticks(40);
    pb.togglePause();
    EXPECT_TRUE(c.playback().state().paused);
    ticks(500);
    // 40 ticks of 25 ms. The 500 ticks while paused add nothing, or the picture would have ended
    // long before.
    EXPECT_NEAR(c.playback().state().elapsed, 1.0, 1e-9);
    EXPECT_EQ(c.playback().state().current, 1);
    // A picture never builds an engine, so the pause has to hold the player's own count and not a
    // stream.
    EXPECT_FALSE(calls().contains("create"));
    pb.togglePause();
    // With the 40 from before the pause this makes the full 200.
    ticks(160);
    EXPECT_EQ(c.playback().state().current, 2);
}

TEST_F(Monitor, StoppedOrIdleTicksDoNothing)
{
    c.face().setLabel(Label::Time, "");
    ticks(5); // idle: nothing played yet
    play(1);
    pb.stop();
    ticks(5);
    EXPECT_EQ(t.label(Label::Time), "");
    EXPECT_EQ(c.playback().state().current, 1);
}

using Transport = Monitor;

TEST_F(Transport, PauseHoldsAndResumesButNotWhileStopped)
{
    play(1);
    pb.togglePause();
    EXPECT_TRUE(c.playback().state().paused);
    EXPECT_EQ(calls().last(), "Pause");
    pb.playPause();
    EXPECT_FALSE(c.playback().state().paused);
    EXPECT_EQ(calls().last(), "play");

    pb.stop();
    ASSERT_TRUE(t.light(Light::Stopped));
    calls().clear();
    // Goes in as the skin's command rather than a direct call. While stopped it must neither set
    // the paused flag nor reach an engine.
    t.command(Command::Pause); // pause
    EXPECT_FALSE(c.playback().state().paused);
    EXPECT_TRUE(calls().isEmpty());

    pb.playPause();
    EXPECT_TRUE(c.playback().state().playing) << "play/pause while stopped starts the entry";
}

TEST_F(Transport, SeeksAreClampedToTheTrack)
{
    struct Case {
        double elapsed;
        bool forward;
        // Seeks move ten seconds, to whole seconds: 50.5 - 10 lands on 40 and 10.5 - 10 on 0.
        // Forward stops one second short of the end, so 91 + 10 = 101 becomes 99 and the seek does
        // not end the track itself.
        const char* call;
    } cases[] = {
        {50, true, "SetPosition:60"},   {95, true, "SetPosition:99"},    {91, true, "SetPosition:99"},
        {50, false, "SetPosition:40"},  {50.5, false, "SetPosition:40"}, {5, false, "SetPosition:0"},
        {10.5, false, "SetPosition:0"},
    };
    play(1);
    for (const Case& k : cases) {
        calls().clear();
        // The seek counts from this stored time, so no tick is needed between the cases.
        fakes::stateOf(c.playback()).elapsed = k.elapsed;
        k.forward ? pb.forward() : pb.reverse();
        EXPECT_EQ(calls(), QStringList({k.call})) << k.elapsed << (k.forward ? " forward" : " reverse");
    }
    pb.stop();
    pb.forward(); // no engine: nothing to seek
    pb.playFrom(10);
}

TEST_F(Transport, StopReleasesTheEngineAndClearsTheFlags)
{
    play(1);
    // Paused first, so that the stop has two flags to clear. A paused flag left behind would carry
    // over to the next start.
    pb.togglePause();
    pb.stop();
    EXPECT_EQ(calls().last(), "Stop");
    EXPECT_FALSE(pb.streamOpen());
    EXPECT_FALSE(c.playback().monitorRunning());
    EXPECT_FALSE(c.playback().state().playing);
    EXPECT_FALSE(c.playback().state().paused);
}

TEST_F(PlaybackFixture, EndOfTrackPassesOverEntriesThatCannotPlay)
{
    add("a.wav");
    c.pl().append("Gone", t.path("gone.wav"));
    add("notes.txt");
    add("refused.wav");
    add("e.wav");
    // Three kinds of failure stand in a row: a missing file, a text, and a file that exists but is
    // refused by the engine.
    t.engines.refused = QStringList{t.path("refused.wav")};
    struct Case {
        const char* name;
        bool repeat;
        // The end of the list goes back to entry 1 and stops there without a search. A failed
        // repeat does search, and from entry 5 it wraps round to 1 and plays it.
        int start, next; // next 0: stopped on entry 1 (the end of the list)
        const char* label;
    } cases[] = {
        {"on to the next that plays", false, 1, 5, "Skipped 2, 3, 4"},
        {"the end of the list still ends it", false, 5, 0, "Media"},
        {"repeat of an entry gone meanwhile", true, 5, 1, "Skipped 5"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        fakes::stateOf(c.playback()).repeat = k.repeat;
        play(k.start);
        ASSERT_TRUE(c.playback().state().playing);
        // Removed only once it plays, so the start succeeds and the repeat is what finds it gone.
        // The file is not put back, so this case has to come last.
        if (k.repeat)
            QFile::remove(t.path("e.wav"));
        tickAt(100);
        EXPECT_EQ(c.playback().state().current, k.next ? k.next : 1);
        EXPECT_EQ(c.playback().state().playing, k.next != 0);
        EXPECT_EQ(pb.streamOpen(), k.next != 0);
        EXPECT_EQ(t.label(Label::Status), k.label);
    }
}

TEST_F(PlaybackFixture, ThousandsOfMissingEntriesArePassedWithoutStartingEach)
{
    // Leaves exactly one place in a full list for the file that can play.
    const int missing = Playlist::kMaxEntries - 1;
    QStringList names, paths;
    for (int i = 1; i <= missing; ++i) {
        names << QStringLiteral("m%1").arg(i);
        paths << t.path(QStringLiteral("gone/m%1.mp3").arg(i));
    }
    c.pl().appendMany(names, paths);
    const QString real = add("real.wav");
    int opened = 0;
    QObject::connect(&c.playback(), &Playback::trackOpening, [&opened] { ++opened; });
    struct Case {
        bool realThere, wrap;
        // With wrap the search runs from 3 to the end and then through 1 and 2. When all have
        // failed, the player is back on the entry where it began.
        int startsAt, endsAt;
        const char* label;
    } cases[] = {
        {true, false, 1, missing + 1,
         "Skipped 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 "
         "and 32745 more"},
        {false, true, 3, 3,
         "Cannot play 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22 "
         "and 32746 more"},
    };
    for (const Case& k : cases) {
        if (!k.realThere)
            QFile::remove(real);
        opened = 0;
        c.playback().selectTrack(int16_t(k.startsAt));
        PlayableSearch s;
        // The result comes through the callback, and the checks below read it straight away, so
        // the search must have finished before this call returns.
        c.playback().playFirstPlayable(k.wrap, [&s](const PlayableSearch& found) { s = found; });
        EXPECT_EQ(s.played, k.realThere);
        EXPECT_EQ(s.failed.size(), missing + (k.realThere ? 0 : 1));
        EXPECT_EQ(c.playback().state().current, k.endsAt);
        EXPECT_EQ(opened, 1) << "only the entry that ends the search is started";
        EXPECT_EQ(t.label(Label::Status), k.label);
        EXPECT_TRUE(c.pl().name(0).endsWith("[FILE NOT FOUND]"));
        EXPECT_TRUE(c.pl().name(missing - 1).endsWith("[FILE NOT FOUND]"));
        // Only the name is marked as not found; the path must stay as it was.
        EXPECT_EQ(c.pl().path(missing - 1), paths.last()) << "the entry stays for a drive that comes back";
    }
}
