// The real engine on a private sound server: what only a server's stream does.
#include "platform/GstAudioOutput.h"
#include "platform/GstMediaEngine.h"
#include "platform/GstSoundFilter.h"
#include "platform/MediaFixtures.h"
#include "platform/PrivatePulse.h"

#include <gtest/gtest.h>

using namespace tonvik;
using namespace tonvik::testmedia;

namespace {

// The player's stream in the server, as pactl numbers it; empty for none.
QString sinkInput()
{
    return PrivatePulse::pactl({"list", "short", "sink-inputs"}).section(u'\t', 0, 0).trimmed();
}

} // namespace

// A user's track change while a track sounds fades it out and goes on to the
// new track in the same server stream; it is told as the open asked for, not
// as a gapless switch.
TEST(GstMediaEngineServer, AUserTrackChangeGoesOnInTheRunningStream)
{
    PrivatePulse pulse;
    if (!pulse.skipped.isEmpty())
        GTEST_SKIP() << pulse.skipped.toStdString();
    // Recorded, as in a test of what is heard: the server's latency is then
    // the recorder's, as with a card.
    QProcess rec;
    rec.setStandardOutputFile(QProcess::nullDevice());
    rec.start(QStringLiteral("parec"), {"--device=speakers.monitor", "--latency-msec=20"});
    const QByteArray headless = qgetenv("TONVIK_HEADLESS");
    qunsetenv("TONVIK_HEADLESS");
    struct Restore {
        QByteArray v;
        ~Restore() { qputenv("TONVIK_HEADLESS", v); }
    } restore{headless};
    if (!soundServerRuns())
        GTEST_SKIP() << "this process asked for a sound server before the test's own started";
    QTemporaryDir dir;
    const double lengths[] = {6.0, 4.0, 3.0};
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        files << dir.filePath(QStringLiteral("%1.wav").arg(i));
        ASSERT_TRUE(writeFile(files.last(), wavBytes(lengths[i], 44100)));
    }
    GstSoundFilter sound;
    GstMediaEngine engine(&sound);
    ASSERT_TRUE(engine.valid());
    QString why;
    ASSERT_TRUE(openAndWait(engine, files[0], &why)) << why.toStdString();
    engine.play();
    // A null sink takes a stream in lumps of up to 2 s until its latency has
    // settled to what its recorder asks.
    ASSERT_TRUE(waitWithEvents([&] { return engine.position() > 2.0; }, 8000));
    const QString stream = sinkInput();
    ASSERT_FALSE(stream.isEmpty());

    struct Case {
        const char* name;
        QList<int> opens; // one after another, at once: the last is played
        double from;      // where the player asks it to start, before its play
    } cases[] = {
        {"a Next", {1}, 0}, {"a second Next during the fade", {2, 1}, 0}, {"back to the first, at 2 s", {0}, 2.0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        int opened = 0, failed = 0, taken = 0, started = 0;
        double duration = 0;
        QObject guard;
        QObject::connect(&engine, &MediaEngine::opened, &guard, [&](double d) {
            ++opened;
            duration = d;
        });
        QObject::connect(&engine, &MediaEngine::failed, &guard, [&] { ++failed; });
        QObject::connect(&engine, &MediaEngine::nextTaken, &guard, [&] { ++taken; });
        QObject::connect(&engine, &MediaEngine::nextStarted, &guard, [&] { ++started; });
        for (int i : k.opens)
            engine.open(files[i]);
        EXPECT_TRUE(engine.opening());
        ASSERT_TRUE(waitWithEvents([&] { return opened + failed > 0; }, 5000));
        if (k.from > 0)
            engine.setPosition(k.from);
        engine.play();
        EXPECT_TRUE(waitWithEvents([&] { return engine.position() > k.from + 0.1; }, 3000));
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(taken + started, 0);
        EXPECT_NEAR(duration, lengths[k.opens.last()], 0.05);
        EXPECT_LT(engine.position(), k.from + 1.0);
        EXPECT_EQ(sinkInput(), stream);
    }
}
