// The playback logic over the real media engine (headless), on media the test writes.
#include "fakes/TestPlayer.h"
#include "platform/GstMediaEngine.h"
#include "playback/Playback.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

using namespace tonvik;

namespace {

// A short silent 16-bit mono WAV.
QByteArray wavBytes(double seconds)
{
    const int rate = 8000;
    const int samples = int(seconds * rate);
    QByteArray data(samples * 2, '\0');
    QByteArray h;
    auto u32 = [&h](quint32 v) {
        for (int i = 0; i < 4; ++i)
            h.append(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&h](quint16 v) {
        h.append(char(v & 0xFF));
        h.append(char(v >> 8));
    };
    h += "RIFF";
    u32(36 + data.size());
    h += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    h += "data";
    u32(data.size());
    return h + data;
}

bool fileIsOpen(const QString& path)
{
    QString target = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == target)
            return true;
    return false;
}

struct RealEngineFactory {
    GstEngineFactory real;
};

struct RealPlayer : RealEngineFactory, fakes::TestPlayer {
    RealPlayer() : fakes::TestPlayer(&real) {}
    // Runs the monitor until `done` or the deadline.
    template <class F> bool runUntil(F done, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms) {
            if (p().playback().monitorRunning())
                p().playback().monitorTick();
            QThread::msleep(10);
        }
        return done();
    }
};

} // namespace

TEST(RealEngine, TrackPlaysToItsEndAdvancesAndStopsPastTheLastEntry)
{
    RealPlayer t;
    Player& c = t.p();
    c.pl().append("one", t.write("one.wav", wavBytes(0.6)));
    c.pl().append("two", t.write("two.wav", wavBytes(0.6)));
    fakes::stateOf(c.playback()).current = 1;
    c.playback().play();
    ASSERT_NE(c.playback().engine(), nullptr);
    EXPECT_TRUE(c.playback().state().playing);
    EXPECT_NEAR(c.playback().state().songLength, 0.6, 0.05);
    EXPECT_EQ(t.label(Label::Length), "0:01");
    EXPECT_TRUE(t.runUntil([&] { return c.playback().state().current == 2; }, 5000)) << "end of track advances";
    EXPECT_TRUE(t.runUntil([&] { return !c.playback().state().playing; }, 5000)) << "past the last entry it stops";
    EXPECT_EQ(c.playback().state().current, 1);
}

TEST(RealEngine, StopReleasesTheFileAndAFileTheEngineCannotPlayFailsCleanly)
{
    RealPlayer t;
    Player& c = t.p();
    QString good = t.write("long.wav", wavBytes(5));
    c.pl().append("long", good);
    c.pl().append("broken", t.write("broken.mp3", QByteArray(4096, '\x5a')));
    c.playback().play();
    ASSERT_NE(c.playback().engine(), nullptr);
    EXPECT_TRUE(fileIsOpen(good));
    c.playback().stop();
    EXPECT_FALSE(fileIsOpen(good));

    fakes::stateOf(c.playback()).current = 2;
    c.playback().play();
    EXPECT_EQ(c.playback().engine(), nullptr);
    EXPECT_FALSE(c.playback().monitorRunning());
    EXPECT_EQ(c.playback().state().current, 2);
    EXPECT_NE(t.label(Label::Status), "Media");
    EXPECT_FALSE(t.label(Label::Status).isEmpty()) << "the engine's reason is shown";
}
