// The playback logic over the real media engine (headless), on media the test writes.
#include "common/FileNames.h"
#include "fakes/TestPlayer.h"
#include "mediainfo/TaggedMedia.h"
#include "playlist/PlaylistOps.h"
#include "platform/GstMediaEngine.h"
#include "platform/MediaFixtures.h"
#include "playback/Playback.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>

#include <sys/stat.h>

using namespace tonvik;

namespace {

// A short silent 16-bit mono WAV.
QByteArray wavBytes(double seconds)
{
    // Samples are cut to a whole number: 0.6 s at 8000 a second gives 4800 samples and 9600 data
    // bytes. Zero is silence in signed 16-bit sound.
    const int rate = 8000;
    const int samples = int(seconds * rate);
    QByteArray data(samples * 2, '\0');
    QByteArray h;
    // WAV numbers are little-endian; shifting the bytes out one by one keeps them so whatever the
    // host's byte order.
    auto u32 = [&h](quint32 v) {
        for (int i = 0; i < 4; ++i)
            h.append(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&h](quint16 v) {
        h.append(char(v & 0xFF));
        h.append(char(v >> 8));
    };
    h += "RIFF";
    // The RIFF size leaves out the eight bytes up to and including itself, so the 44-byte header
    // counts as 36: 9636 in all for 0.6 s.
    u32(quint32(36 + data.size()));
    h += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    h += "data";
    u32(quint32(data.size()));
    return h + data;
}

// Tells whether this process holds the file open by following its descriptor links in /proc, which
// ties the test to Linux. The path is made canonical because those links show resolved names.
bool fileIsOpen(const QString& path)
{
    QString target = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == target)
            return true;
    return false;
}

// A base rather than a member of RealPlayer: bases are built in the order listed, so the factory
// exists before TestPlayer is given its address and outlives it on destruction.
struct RealEngineFactory {
    GstEngineFactory real;
};

struct RealPlayer : RealEngineFactory, fakes::TestPlayer {
    RealPlayer() : fakes::TestPlayer(&real) {}
    // Runs the monitor until `done` or the deadline.
    template <class F> bool runUntil(F done, int ms)
    {
        // Events go first in each pass, so that the tick already sees what the engine has
        // answered.
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < ms) {
            QCoreApplication::processEvents(); // the engine's answers
            if (p().playback().monitorRunning())
                p().playback().monitorTick();
            QThread::msleep(10);
        }
        // Asked once more, so a condition met in the last pass counts even when the deadline has
        // gone by.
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
    // The real engine opens the file asynchronously, so the state is checked after the wait and
    // not straight after play().
    ASSERT_TRUE(t.runUntil([&] { return c.playback().streamOpen(); }, 5000));
    EXPECT_TRUE(c.playback().state().playing);
    EXPECT_NEAR(c.playback().state().songLength, 0.6, 0.05);
    // 0.6 s is rounded to a whole second for the label.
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
    ASSERT_TRUE(t.runUntil([&] { return c.playback().streamOpen(); }, 5000));
    EXPECT_TRUE(fileIsOpen(good));
    c.playback().stop();
    // No events run between the stop and this check, so stop() has to let go of the file before it
    // returns.
    EXPECT_FALSE(fileIsOpen(good));

    fakes::stateOf(c.playback()).current = 2;
    c.playback().play();
    // Waits for the opening to end, not for a stream, because here it ends in a refusal and a
    // stream would not come.
    ASSERT_TRUE(t.runUntil([&] { return !c.playback().opening(); }, 5000));
    EXPECT_FALSE(c.playback().streamOpen());
    EXPECT_FALSE(c.playback().monitorRunning());
    EXPECT_EQ(c.playback().state().current, 2);
    EXPECT_NE(t.label(Label::Status), "Media");
    EXPECT_FALSE(t.label(Label::Status).isEmpty()) << "the engine's reason is shown";
}

TEST(RealEngine, ANameThatIsNotUtf8PlaysAndIsWrittenBackByteForByte)
{
    RealPlayer t;
    Player& c = t.p();
    const QString made = testmedia::makeTagged(t.dir.path(), testmedia::kTaggedFormats[1]); // Ogg Vorbis
    if (made.isEmpty())
        GTEST_SKIP() << "oggenc or sox is not installed (scripts/install-deps.sh installs them)";
    // Folder and file are made by system calls on raw bytes: a lone 0xE9 is é in Windows-1252 but
    // not valid UTF-8, and it has to reach the disk unchanged.
    const QByteArray folder = QFile::encodeName(t.path("old disk"));
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QByteArray raw = folder + "/Caf\xe9 del Mar.ogg";
    ASSERT_EQ(::rename(QFile::encodeName(made).constData(), raw.constData()), 0);
    t.write("old disk/list.m3u", "Caf\xe9 del Mar.ogg\r\n");
    const QString list = t.path("old disk/list.m3u");

    // Found by a folder add, read from a playlist file, and given on the command line.
    c.playlist().dropFiles({t.path("old disk")});
    c.playlist().read(list);
    const char* argv[] = {"tonvikpro", raw.constData()};
    c.playlist().setAdd(programArguments(2, argv)[1], "Commandline", "Cafe");
    c.playlist().add();
    ASSERT_TRUE(t.waitForAdd());
    // One entry from each of the three routes, all naming the same file.
    ASSERT_EQ(c.pl().count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(encodeFileName(c.pl().path(i)), raw);
        // Track numbers count from 1, playlist indices from 0.
        c.playback().selectTrack(int16_t(i + 1));
        c.playback().play();
        ASSERT_TRUE(testmedia::waitWithEvents([&] { return c.playback().state().playing; }, 10000));
        EXPECT_NEAR(c.playback().state().songLength, 1.0, 0.1);
        EXPECT_FALSE(c.pl().name(i).contains("FILE NOT FOUND"));
        c.playback().stop();
    }
    EXPECT_EQ(c.pl().name(0), QString::fromUtf8("Caf\u00e9 del Mar"));

    ASSERT_TRUE(c.playlist().write(list));
    QFile saved(list);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The list is written into the file's own folder, so each entry is the bare name, with the
    // 0xE9 byte kept and a CRLF after it.
    EXPECT_EQ(saved.readAll(), QByteArray("Caf\xe9 del Mar.ogg\r\n").repeated(3));

    // A list made on Windows names the file in its Windows-1252 as before.
    const QString utf8 = t.write(QString::fromUtf8("old disk/Caf\u00e9.wav"), wavBytes(0.3));
    // No file has these raw bytes as its name, only the UTF-8 spelling exists, so the entry must
    // resolve to that one.
    t.write("old disk/win.m3u", "Caf\xe9.wav\r\n");
    c.playlist().clear();
    c.playlist().read(t.path("old disk/win.m3u"));
    EXPECT_EQ(c.pl().paths(), QStringList{utf8});
}
