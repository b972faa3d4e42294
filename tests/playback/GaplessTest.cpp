// What the engine is told to play on with, by the monitor's own rules, and
// the track change when it is heard.
#include "playback/PlaybackFixture.h"

#include <QRegularExpression>
#include <QSignalSpy>

using namespace tonvik;
using tonvik::testing::PlaybackFixture;

namespace {

class Gapless : public PlaybackFixture {};

// One player per case of a table.
struct Rig : PlaybackFixture {
    void TestBody() override {}
};

} // namespace

TEST_F(Gapless, TheNextEntryFollowsTheModesAndPassesOverWhatCannotPlay)
{
    struct Case {
        const char* name;
        std::function<void(Rig&)> setUp; // after entry 1 has started
        int next;                        // 0: no gapless next
    } cases[] = {
        {"in order", [](Rig&) {}, 2},
        {"repeat plays the same again", [](Rig& g) { g.pb.toggleRepeat(); }, 1},
        {"intro", [](Rig& g) { g.pb.toggleIntro(); }, 0},
        {"stop after track", [](Rig& g) { g.pb.toggleStopAfterTrack(); }, 0},
        {"A-B",
         [](Rig& g) {
             g.tickAt(3);
             g.pb.repeatAb(false);
         },
         0},
        {"a missing file and a text are passed over",
         [](Rig& g) {
             g.c.pl().insert(1, "gone", g.t.path("gone.wav"));
             g.c.pl().insert(2, "notes", g.add("notes.txt"));
         },
         4},
        {"a file the engine refuses is passed over",
         [](Rig& g) {
             const QString bad = g.add("bad.ogg");
             g.t.engines.unplayable << bad;
             g.c.pl().move(2, 1);
         },
         3},
        {"a picture is counted the normal way", [](Rig& g) { g.c.pl().insert(1, "pic", g.add("pic.jpg")); }, 0},
        {"a stream opens the normal way", [](Rig& g) { g.c.pl().insert(1, "radio", "http://127.0.0.1:9/live"); }, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Rig g;
        g.add("a.wav");
        g.add("b.wav");
        g.play(1);
        k.setUp(g);
        const QString want = k.next ? g.c.pl().path(k.next - 1) : QString();
        EXPECT_EQ(g.eng()->next, want);
    }
}

TEST_F(Gapless, TheTrackHeardNextMovesTheFaceOnWithoutAnOpen)
{
    add("a.wav");
    const QString b = add("b.wav");
    c.pl().insert(1, "gone", t.path("gone.wav"));
    t.engines.durations[b] = 42;
    QSignalSpy planned(&pb, &Playback::nextPlanned); // the automatic gain's choice listens
    play(1);
    ASSERT_EQ(eng()->next, b);
    ASSERT_EQ(planned.count(), 1);
    EXPECT_EQ(planned.at(0).at(0).toInt(), 3);
    QSignalSpy started(&pb, &Playback::trackStarted);
    calls().clear();
    eng()->startNext();

    EXPECT_EQ(pb.state().current, 3);
    EXPECT_EQ(pb.state().songPath, b);
    EXPECT_EQ(started.count(), 1);
    EXPECT_DOUBLE_EQ(pb.state().songLength, 42);
    EXPECT_EQ(t.label(Label::Title), "b");
    EXPECT_EQ(t.label(Label::Status), "Skipped 2");
    EXPECT_TRUE(c.pl().name(1).endsWith("[FILE NOT FOUND]"));
    EXPECT_FALSE(calls().join(u' ').contains("open:")) << "the same stream goes on";
    EXPECT_TRUE(pb.state().playing);
    EXPECT_TRUE(eng()->next.isEmpty()) << "b is the last entry";

    // A user's Next is the normal open.
    c.pl().append("c", t.write("c.wav", "data"));
    pb.nextTrack();
    EXPECT_TRUE(calls().contains("open:" + c.pl().path(3)));
}

TEST_F(Gapless, AFileTheEngineRefusesIsLookedAtOnceAndToldAsSkippedWhenTheOneAfterIsHeard)
{
    add("a.wav");
    const QString bad = add("bad.ogg"), b = add("b.wav");
    t.engines.unplayable << bad;
    play(1);
    ASSERT_EQ(eng()->next, b);
    const int reads = eng()->playableReads;
    c.pl().append("c", t.write("c.wav", "data")); // planned again
    EXPECT_EQ(eng()->playableReads, reads) << "neither file is looked at again";
    eng()->startNext();

    EXPECT_EQ(pb.state().current, 3);
    EXPECT_EQ(t.label(Label::Status), "Skipped 2");
    EXPECT_TRUE(calls().filter("open:").size() == 1) << "the same stream goes on";
}

TEST_F(Gapless, UnderShuffleTheNextIsTheDrawTheAdvanceMakes)
{
    for (uint32_t seed : {1u, 7u, 42u, 1234u}) {
        SCOPED_TRACE(seed);
        Rig g;
        for (const char* f : {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"})
            g.add(f);
        g.pb.seedShuffle(seed);
        g.pb.toggleShuffle();
        g.play(1);
        const QString planned = g.eng()->next;
        ASSERT_FALSE(planned.isEmpty());
        // Modes that do not touch the draw keep it.
        g.pb.toggleRepeat();
        g.pb.toggleRepeat();
        EXPECT_EQ(g.eng()->next, planned);
        // Ended without the gapless switch: the advance opens the same entry.
        g.eng()->next.clear();
        g.calls().clear();
        g.tickAt(g.pb.state().songLength);
        EXPECT_TRUE(g.calls().contains("open:" + planned)) << g.calls().join(u' ').toStdString();
    }
}

TEST_F(Gapless, AChangeOfTheListOrOfTheCurrentEntryPlansAgainAtOnce)
{
    struct Case {
        const char* name;
        std::function<void(Rig&)> change; // while entry 1 of a, b, c plays
        const char* next;                 // "" for none
    } cases[] = {
        {"insert", [](Rig& g) { g.c.pl().insert(1, "x", g.add("x.wav")); }, "x.wav"},
        {"remove", [](Rig& g) { g.c.pl().removeAt(1); }, "c.wav"},
        {"move", [](Rig& g) { g.c.pl().move(2, 1); }, "c.wav"},
        {"clear", [](Rig& g) { g.c.pl().clear(); }, ""},
        {"load",
         [](Rig& g) {
             g.c.pl().clear();
             g.c.pl().appendMany({"y", "z"}, {g.add("y.wav"), g.add("z.wav")});
         },
         "z.wav"},
        {"another current entry", [](Rig& g) { g.pb.selectTrack(2); }, "c.wav"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Rig g;
        for (const char* f : {"a.wav", "b.wav", "c.wav"})
            g.add(f);
        g.play(1);
        ASSERT_EQ(g.eng()->next, g.t.path("b.wav"));
        k.change(g);
        EXPECT_EQ(g.eng()->next, *k.next ? g.t.path(k.next) : QString());
    }
}

// A stream shorter than what the engine reads ahead is taken, and asks for its
// own next, before the player hears it start.
TEST_F(Gapless, AShortEntryGoesOnWithoutAGapAndAPlanForTheOneBeforeIsNotTaken)
{
    const QString a = add("a.wav"), b = add("b.wav"), c2 = add("c.wav"), d = add("d.wav");
    QSignalSpy planned(&pb, &Playback::nextPlanned); // the gain choice for the next stream start
    play(1);
    ASSERT_TRUE(eng()->takeNext(false)); // b, the player not told yet

    // Made for a while b is already in the pipeline: b must not play it.
    pb.toggleRepeat();
    EXPECT_EQ(eng()->next, a);
    EXPECT_FALSE(eng()->takeNext(false));
    pb.toggleRepeat();

    eng()->tellTaken();
    EXPECT_EQ(eng()->next, c2) << "planned after b, before b is heard";
    ASSERT_TRUE(eng()->takeNext());
    EXPECT_EQ(eng()->next, d);
    EXPECT_EQ(pb.state().current, 1) << "a is still heard";
    const auto told = [&] {
        QList<int> n;
        for (const QList<QVariant>& args : std::as_const(planned))
            n << args.at(0).toInt();
        return n;
    };
    EXPECT_EQ(told(), QList<int>({2, 1, 2})) << "nothing told for c while b is still to start";

    eng()->startNext();
    EXPECT_EQ(pb.state().current, 2);
    EXPECT_EQ(pb.state().songPath, b);
    // c's stream began in the filter at its take, before b was heard: too
    // late for c, its choice would land on d.
    EXPECT_EQ(told().mid(3), QList<int>());
    eng()->startNext();
    EXPECT_EQ(pb.state().current, 3);
    EXPECT_EQ(pb.state().songPath, c2);
    EXPECT_EQ(told().mid(3), QList<int>({4}));
    EXPECT_EQ(eng()->next, d) << "already planned after c";
    EXPECT_FALSE(calls().join(u' ').contains("open:" + b));
}

// With the next entry lined up on the pipeline a seek would switch to it at
// once: the track is opened again instead, where the seek asked.
TEST_F(Gapless, ASeekOrARateAfterTheTakeOpensTheTrackAgainThere)
{
    struct Case {
        const char* name;
        std::function<void(Rig&)> act;
        const char* lands;
    } cases[] = {
        {"seek", [](Rig& g) { g.pb.playFrom(20); }, "SetPosition:20"},
        {"rate",
         [](Rig& g) {
             g.tickAt(99);
             g.pb.setRate(0.9f);
         },
         "SetPosition:99"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Rig g;
        const QString a = g.add("a.wav"), b = g.add("b.wav");
        g.add("c.wav");
        g.play(1);
        ASSERT_TRUE(g.eng()->takeNext());
        g.calls().clear();
        k.act(g);
        EXPECT_EQ(g.calls().filter(QRegularExpression("^(open|SetPosition)")), QStringList({"open:" + a, k.lands}));
        EXPECT_EQ(g.pb.state().current, 1);
        EXPECT_EQ(g.eng()->next, b) << "planned again after the reopen";
        g.eng()->startNext();
        EXPECT_EQ(g.pb.state().songPath, b);
    }
}
