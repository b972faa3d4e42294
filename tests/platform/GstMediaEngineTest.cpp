// The real engine, headless (fakesink sync=true), on files the tests write.
#include "platform/GstMediaEngine.h"
#include "platform/GstCensus.h"
#include "platform/MediaFixtures.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace tonvik;
using namespace tonvik::testmedia;

namespace {

constexpr double kLen = 2.5; // seconds of every tone fixture

// A loud burst of noise, then silence: as a VBR MP3 without a Xing header
// the engine estimates its length from the burst's high bit rate, far too short.
QByteArray burstThenQuiet(double burst, double quiet, int rate = 22050)
{
    QByteArray pcm;
    // A fixed seed, so the encoder gets the same noise on each run.
    uint32_t x = 1;
    // Times 2 for stereo: 0.4 s at 22050 Hz is 8820 frames, so 17640 samples.
    for (int i = 0; i < int(burst * rate) * 2; ++i) {
        // A linear congruential generator that relies on unsigned wrap-around. The upper 16 bits
        // are used because the low ones repeat soon; less 32768 they cover the signed range, 0
        // becoming -32768.
        x = x * 1664525u + 1013904223u;
        putLe(pcm, uint16_t(int16_t((x >> 16) - 32768)), 2);
    }
    // Takes the byte count of a tone and blanks the bytes, which is silence in signed 16-bit
    // samples.
    pcm += tone(quiet, rate, 2).fill('\0');
    QByteArray b("RIFF");
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36, plus the samples.
    putLe(b, uint32_t(36 + pcm.size()), 4);
    b += "WAVEfmt ";
    // A 16-byte format chunk: PCM, 2 channels, the rate, bytes per second, bytes per frame, bits
    // per sample. A frame is 2 x 2 = 4 bytes, so 22050 Hz gives 88200 bytes per second.
    putLe(b, 16, 4);
    putLe(b, 1, 2);
    putLe(b, 2, 2);
    putLe(b, rate, 4);
    putLe(b, rate * 4, 4);
    putLe(b, 4, 2);
    putLe(b, 16, 2);
    b += "data";
    putLe(b, uint32_t(pcm.size()), 4);
    return b + pcm;
}

// Seconds of stream played per second of wall time, over `ms`.
double speed(MediaEngine& e, int ms)
{
    // The engine must already be running, with more stream left than the stretch will use: 600 ms
    // at rate 1.5 needs 0.9 s.
    double from = e.position();
    QElapsedTimer t;
    t.start();
    QThread::msleep(ms);
    // Divided by the time measured, not by ms, since a sleep may last longer than asked.
    return (e.position() - from) / (double(t.elapsed()) / 1000.0);
}

// The common files are written once for the suite into one temporary directory; tests open them by
// name and may add their own. The MP3 ones depend on lame, and g_haveMp3 records whether they were
// made.
class GstMediaEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        g_dir = new QTemporaryDir;
        ASSERT_TRUE(g_dir->isValid());
        ASSERT_TRUE(writeFile(path("tone.wav"), wavBytes(kLen)));
        ASSERT_TRUE(writeFile(path("tone.au"), auBytes(kLen)));
        ASSERT_TRUE(writeFile(path("notes.mid"), midiBytes(4)));
        // This and the next two must fail to open: no bytes at all, one byte value repeated under
        // an .mp3 name, and plain text.
        ASSERT_TRUE(writeFile(path("empty.wav"), {}));
        ASSERT_TRUE(writeFile(path("corrupt.mp3"), QByteArray(20000, '\x5a')));
        ASSERT_TRUE(writeFile(path("notes.txt"), "Track 1\nTrack 2\n"));
        if (haveLame()) {
            // True only when every step of the chain worked. The order matters, as burst.wav must
            // exist before it is encoded. "-t" leaves out the Xing header and "-V 6" asks for a
            // variable bit rate, so vbr-noxing.mp3 holds 0.4 + 1.4 = 1.8 s with nothing that
            // states its length.
            g_haveMp3 = makeMp3(path("tone.wav"), path("tone.mp3")) &&
                        makeMp3(path("tone.wav"), path("noxing.mp3"), {QStringLiteral("-t")}) &&
                        writeFile(path("burst.wav"), burstThenQuiet(0.4, 1.4)) &&
                        makeMp3(path("burst.wav"), path("vbr-noxing.mp3"),
                                {QStringLiteral("-V"), QStringLiteral("6"), QStringLiteral("-t")});
        }
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir removes the files with it.
        delete g_dir;
        g_dir = nullptr;
    }
    // Valid between SetUpTestSuite and TearDownTestSuite, while g_dir is set.
    static QString path(const QString& name) { return g_dir->filePath(name); }

    void requireMp3()
    {
        if (!g_haveMp3)
            GTEST_SKIP() << "lame is not installed: no MP3 fixture";
    }

    // Opens the file but does not start it. A failed open is reported as a test failure and the
    // engine is still returned; null means the factory made none.
    std::unique_ptr<MediaEngine> rendered(const QString& name)
    {
        auto e = GstEngineFactory().create();
        EXPECT_TRUE(e);
        if (!e)
            return e;
        QString why;
        EXPECT_TRUE(openAndWait(*e, path(name), &why)) << why.toStdString();
        return e;
    }

    // Static, because gtest builds a new fixture object for each test while the files last for the
    // suite.
    static QTemporaryDir* g_dir;
    static bool g_haveMp3;
};

QTemporaryDir* GstMediaEngineTest::g_dir = nullptr;
bool GstMediaEngineTest::g_haveMp3 = false;

TEST(EngineHeadless, OnForAnyValueButEmptyAndZero)
{
    // The environment belongs to the whole process, so the value is put back for the tests that
    // follow.
    const QByteArray saved = qgetenv("TONVIK_HEADLESS");
    const std::pair<const char*, bool> cases[] = {{"", false}, {"0", false}, {"1", true}, {"yes", true}};
    for (auto [value, on] : cases) {
        qputenv("TONVIK_HEADLESS", value);
        EXPECT_EQ(engineHeadless(), on) << value;
    }
    qputenv("TONVIK_HEADLESS", saved);
}

TEST_F(GstMediaEngineTest, RendersEachKindWithItsLengthAtPositionZero)
{
    struct Case {
        const char* file;
        double length;
        bool mp3;
    };
    // noxing.mp3 has no Xing header: its length comes from the bit rate.
    const Case cases[] = {
        {"tone.wav", kLen, false}, {"tone.au", kLen, false},   {"notes.mid", 2.0, false},
        {"tone.mp3", kLen, true},  {"noxing.mp3", kLen, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Without lame the other rows still run; the skip is reported after the loop, once they
        // have been checked.
        if (c.mp3 && !g_haveMp3)
            continue;
        auto e = rendered(QString::fromLatin1(c.file));
        ASSERT_TRUE(e);
        // Leaves room for the padding MP3 encoding adds and for a length worked out from the bit
        // rate.
        EXPECT_NEAR(e->duration(), c.length, 0.15);
        EXPECT_EQ(e->position(), 0.0);
        EXPECT_FALSE(e->finished());
    }
    if (!g_haveMp3)
        GTEST_SKIP() << "lame is not installed: MP3 cases not run";
}

TEST_F(GstMediaEngineTest, RunAdvancesAndPauseHoldsThePosition)
{
    auto e = rendered(QStringLiteral("tone.wav"));
    ASSERT_TRUE(e);
    e->setPosition(0);
    e->setRate(1.0);
    e->play();
    ASSERT_TRUE(waitFor([&] { return e->position() > 0.2; }, 3000));
    e->pause();
    double held = e->position();
    // Had the pause not held, this sleep would move the position by about 0.25 s, far over the
    // 0.02 allowed.
    QThread::msleep(250);
    EXPECT_NEAR(e->position(), held, 0.02);
    e->play();
    EXPECT_TRUE(waitFor([&] { return e->position() > held + 0.1; }, 3000));
}

// The monitor reads the position every 25 ms; those reads must move forward
// steadily and agree with what the pipeline says when it stops.
TEST_F(GstMediaEngineTest, PositionReadEveryTickMovesSteadilyAndAgreesWithThePipeline)
{
    auto e = rendered(QStringLiteral("tone.wav"));
    ASSERT_TRUE(e);
    e->play();
    ASSERT_TRUE(waitFor([&] { return e->position() > 0.05; }, 3000));
    double last = e->position();
    // 40 reads at 25 ms cover about one second, so the 2.5 s tone does not end meanwhile.
    for (int i = 0; i < 40; ++i) {
        QThread::msleep(25);
        double now = e->position();
        // A step back of less than 0.03 s is tolerated. Forward, the limit is ten times the tick,
        // which leaves room for a thread that wakes late.
        EXPECT_GT(now, last - 0.03) << "tick " << i;
        EXPECT_LT(now, last + 0.25) << "tick " << i;
        last = now;
    }
    e->pause(); // asks the pipeline itself
    EXPECT_NEAR(e->position(), last, 0.1);
}

TEST_F(GstMediaEngineTest, RateOneAndAHalfAppliesWhileRunning)
{
    requireMp3();
    auto e = rendered(QStringLiteral("tone.mp3"));
    ASSERT_TRUE(e);
    e->play();
    ASSERT_TRUE(waitFor([&] { return e->position() > 0.1; }, 3000));
    e->setRate(1.5);
    // About 0.9 s of stream from just past 0.1 s, so it ends near 1.0 s, well before the tone
    // does.
    EXPECT_NEAR(speed(*e, 600), 1.5, 0.25);
    EXPECT_FALSE(e->finished());
}

TEST_F(GstMediaEngineTest, SeekMovesThePositionAndKeepsTheRate)
{
    auto e = rendered(QStringLiteral("tone.wav"));
    ASSERT_TRUE(e);
    // The rate is set before both the seek and the start; a seek that dropped it would give a
    // speed near 1.0 below, outside 1.25 to 1.75.
    e->setRate(1.5);
    e->setPosition(1.0);
    EXPECT_NEAR(e->position(), 1.0, 0.05);
    e->play();
    ASSERT_TRUE(waitFor([&] { return e->position() > 1.05; }, 3000));
    EXPECT_NEAR(speed(*e, 400), 1.5, 0.25);
    e->setPosition(-3);
    // A negative position means the start. The engine is still running, so a little progress is
    // allowed for.
    EXPECT_LT(e->position(), 0.1);
}

TEST_F(GstMediaEngineTest, EndOfStreamReportsExactlyTheDuration)
{
    for (const char* file : {"tone.wav", "notes.mid"}) {
        SCOPED_TRACE(file);
        auto e = rendered(QString::fromLatin1(file));
        ASSERT_TRUE(e);
        double len = e->duration();
        // Keeps the seek below, 0.3 s before the end, at a positive position.
        ASSERT_GT(len, 0.5);
        e->setPosition(len - 0.3);
        e->play();
        ASSERT_TRUE(waitFor([&] { return e->finished(); }, 3000));
        // Compared exactly: at the end the position must be the reported length itself, not a
        // value close to it.
        EXPECT_EQ(e->position(), len);
        EXPECT_TRUE(e->lastError().isEmpty());
    }
}

// playbin reads about a second ahead: a shorter file taken at about-to-finish
// is read to its end, and asks for the one after it, before it is heard.
TEST_F(GstMediaEngineTest, AShortNextAsksForItsOwnNextBeforeItIsHeard)
{
    // Both are shorter than the second or so that playbin reads ahead, which brings about the
    // order this test is after.
    ASSERT_TRUE(writeFile(path("short1.wav"), wavBytes(0.6)));
    ASSERT_TRUE(writeFile(path("short2.wav"), wavBytes(0.6)));
    auto e = rendered(QStringLiteral("tone.wav"));
    ASSERT_TRUE(e);
    QStringList seen;
    QObject::connect(e.get(), &MediaEngine::nextTaken, [&](const QString& p) {
        seen << "taken " + QFileInfo(p).fileName();
        // The next plan is made from inside the signal: short2.wav follows short1.wav, and the
        // empty path after that means nothing follows.
        e->setNext(p.endsWith(QLatin1String("short1.wav")) ? path("short2.wav") : QString());
    });
    QObject::connect(e.get(), &MediaEngine::nextStarted, [&] { seen << "started"; });
    QObject::connect(e.get(), &MediaEngine::ended, [&] { seen << "ended"; });
    QObject::connect(e.get(), &MediaEngine::error, [&](const QString& w) { seen << "error " + w; });
    QObject::connect(e.get(), &MediaEngine::nextFailed, [&](const QString& w) { seen << "nextFailed " + w; });
    e->setNext(path("short1.wav"));
    // Starts at 1.0 s, with 1.5 s left, so the plan is in place before the pipeline asks for it.
    e->setPosition(kLen - 1.5);
    e->play();
    // Every message is heard when it is said: none waits for a later one.
    ASSERT_TRUE(waitWithEvents([&] { return seen.contains("ended"); }, 8000)) << seen.join(u", ").toStdString();
    // Both files are taken before the first is heard, and the whole chain ends once. An error or
    // nextFailed would add an entry and break the match.
    EXPECT_EQ(seen, QStringList({"taken short1.wav", "taken short2.wav", "started", "started", "ended"}));
    EXPECT_NEAR(e->duration(), 0.6, 0.01) << "the last one's length";
}

// playbin says such a failure twice: the second is no break of the track.
TEST_F(GstMediaEngineTest, ANextThatCannotPlayIsToldOnceAndNotAsABreak)
{
    auto e = rendered(QStringLiteral("tone.wav"));
    ASSERT_TRUE(e);
    QStringList seen;
    QObject::connect(e.get(), &MediaEngine::nextTaken, [&](const QString&) { seen << "taken"; });
    QObject::connect(e.get(), &MediaEngine::ended, [&] { seen << "ended"; });
    QObject::connect(e.get(), &MediaEngine::error, [&](const QString&) { seen << "error"; });
    QObject::connect(e.get(), &MediaEngine::nextFailed, [&](const QString&) { seen << "nextFailed"; });
    // The file exists, so it is taken; the failure comes when the pipeline tries to read it as
    // sound.
    e->setNext(path("notes.txt"));
    e->setPosition(kLen - 1.5);
    e->play();
    ASSERT_TRUE(waitWithEvents([&] { return seen.contains("nextFailed"); }, 8000)) << seen.join(u", ").toStdString();
    waitWithEvents([] { return false; }, 300); // a later message would be heard by now
    EXPECT_EQ(seen, QStringList({"taken", "nextFailed"}));
}

TEST_F(GstMediaEngineTest, EstimatedLengthIsReachedOnlyAtTheEndOfTheStream)
{
    requireMp3();
    auto e = rendered(QStringLiteral("vbr-noxing.mp3"));
    ASSERT_TRUE(e);
    const double len = e->duration();
    if (len > 1.2)
        GTEST_SKIP() << "the engine's estimate is not short of the 1.8 s here: " << len;
    e->setRate(1.5);
    // Just short of the estimated length, so the sound still has to run well past that point.
    e->setPosition(len - 0.1);
    e->play();
    bool early = false;
    ASSERT_TRUE(waitFor(
        [&] {
            // The position is read before finished(). The other way round, a stream ending between
            // the two reads would give finished false with the full length, and be counted as
            // early.
            double pos = e->position();
            bool finished = e->finished();
            early = early || (pos >= len && !finished);
            return finished;
        },
        5000));
    EXPECT_FALSE(early) << "the length was reached while the sound went on";
    // The estimate stays the length to the end, although more sound than that was played.
    EXPECT_EQ(e->position(), len);
}

TEST_F(GstMediaEngineTest, AuFilesAreNotSeeked)
{
    auto e = rendered(QStringLiteral("tone.au"));
    ASSERT_TRUE(e);
    // Neither call may move the position. The rate is tried as well because GStreamer usually
    // changes it by a seek.
    e->setPosition(1.5);
    e->setRate(1.5);
    EXPECT_LT(e->position(), 0.05);
    e->play();
    EXPECT_TRUE(waitFor([&] { return e->position() > 0.1; }, 3000));
    EXPECT_FALSE(e->finished());
}

TEST_F(GstMediaEngineTest, UnplayableFilesFailWithTheEnginesReason)
{
    for (const char* file : {"empty.wav", "corrupt.mp3", "missing.wav", "notes.txt"}) {
        SCOPED_TRACE(file);
        auto e = GstEngineFactory().create();
        ASSERT_TRUE(e);
        QString why;
        EXPECT_FALSE(openAndWait(*e, path(QString::fromLatin1(file)), &why));
        EXPECT_FALSE(why.isEmpty());
        // A time-out would give a reason too; this makes sure the open really failed instead of
        // running out of time.
        EXPECT_NE(why, QStringLiteral("Timed out opening the file"));
        EXPECT_EQ(e->lastError(), why);
        // A failed engine stays harmless until it is released.
        EXPECT_EQ(e->duration(), 0.0);
        EXPECT_EQ(e->position(), 0.0);
        e->play();
        e->stop();
        // A failed open must not leave the file held by the process.
        EXPECT_FALSE(processHoldsOpen(path(QString::fromLatin1(file))));
    }
}

// The quick look before a gapless plan refuses only what cannot open.
TEST_F(GstMediaEngineTest, TheQuickLookRefusesWhatNoElementReads)
{
    // Text under a music suffix: the refusal has to come from the content, not from the name.
    ASSERT_TRUE(writeFile(path("text.ogg"), "not a song\n"));
    const auto e = GstEngineFactory().create();
    ASSERT_TRUE(e);
    for (const char* file : {"tone.wav", "tone.au"})
        EXPECT_TRUE(e->playable(path(QString::fromLatin1(file)))) << file;
    for (const char* file : {"empty.wav", "corrupt.mp3", "missing.wav", "notes.txt", "text.ogg"})
        EXPECT_FALSE(e->playable(path(QString::fromLatin1(file)))) << file;
    if (g_haveMp3) {
        EXPECT_TRUE(e->playable(path("tone.mp3")));
    }
}

TEST_F(GstMediaEngineTest, FileIsClosedOnceTheEngineIsReleased)
{
    auto e = rendered(QStringLiteral("tone.wav"));
    ASSERT_TRUE(e);
    e->play();
    ASSERT_TRUE(waitFor([&] { return e->position() > 0.05; }, 3000));
    // Checked while playing first; otherwise the false after the release could mean that the check
    // does not see the file at all.
    EXPECT_TRUE(processHoldsOpen(path(QStringLiteral("tone.wav"))));
    e->stop();
    e.reset();
    EXPECT_FALSE(processHoldsOpen(path(QStringLiteral("tone.wav"))));
}

TEST_F(GstMediaEngineTest, LevelsAreTakenBeforeAndWhilePlayingAndAreNotReportedBack)
{
    auto e = GstEngineFactory().create();
    ASSERT_TRUE(e);
    // Before the open, when there is no track yet to apply the levels to.
    e->setLevels(0.0, 0.0, true);
    ASSERT_TRUE(openAndWait(*e, path(QStringLiteral("tone.wav"))));
    e->play();
    e->setLevels(0.3, 1.0, false);
    e->setLevels(1.0, 0.0, false);
    EXPECT_TRUE(waitFor([&] { return e->position() > 0.2; }, 3000));
    EXPECT_FALSE(e->finished());
    double level = 0;
    bool muted = false;
    EXPECT_FALSE(e->takeOutsideLevel(level, muted)); // only our own changes happened
}

// One pipeline per track: whatever it made must go with it, or a long
// auto-advance grows by what each track leaves behind.
TEST_F(GstMediaEngineTest, NoElementOutlivesTheTracksItPlayed)
{
    // The first call installs the hook, so it has to come before the engines are made.
    GstCensus& census = GstCensus::get();
    const uint64_t from = census.mark();
    for (const char* file : {"tone.wav", "tone.au"}) {
        SCOPED_TRACE(file);
        auto e = rendered(QString::fromLatin1(file));
        ASSERT_TRUE(e);
        e->setLevels(0.5, 0.8, false);
        e->play();
        ASSERT_TRUE(waitFor([&] { return e->position() > 0.1; }, 3000));
        e->stop();
    }
    // Each engine went out of scope at the end of its round, so whatever is listed now has
    // outlived its track.
    const std::vector<std::string> left = census.aliveSince(from);
    std::string names;
    for (const std::string& n : left)
        names += n + ' ';
    EXPECT_TRUE(left.empty()) << "still alive: " << names;
}

// Without a sound server's stream the engine sets the level in its own
// filter; the samples that reach the sink show it.
TEST_F(GstMediaEngineTest, LevelsReachTheSoundWithoutASoundServer)
{
    struct Case {
        double l, r;
        bool muted;
        double left, right; // of the full level's peak
    };
    // The level scale is cubic: 0.5 is an eighth of the amplitude.
    const Case cases[] = {
        {1, 1, false, 1, 1}, {0.5, 0.5, false, 0.125, 0.125}, {1, 0, false, 1, 0}, {1, 1, true, 0, 0}};
    GstCensus& census = GstCensus::get();
    double full = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.l << "/" << c.r << (c.muted ? " muted" : ""));
        auto e = GstEngineFactory().create();
        ASSERT_TRUE(e);
        e->setLevels(c.l, c.r, c.muted);
        ASSERT_TRUE(openAndWait(*e, path(QStringLiteral("tone.wav"))));
        // The census is shared by the whole process: without this the full level of the first row
        // would still stand in the quieter ones.
        census.resetPeaks();
        e->play();
        ASSERT_TRUE(waitFor([&] { return e->position() > 0.3; }, 3000));
        const std::vector<double> peaks = census.peaks();
        ASSERT_EQ(peaks.size(), 2u);
        // The first row plays at full level and its louder channel becomes the measure for the
        // others, so it must stay first.
        if (full == 0)
            full = std::max(peaks[0], peaks[1]);
        // Keeps a silent first run from being used as the divisor below.
        ASSERT_GT(full, 0.1);
        EXPECT_NEAR(peaks[0] / full, c.left, 0.02);
        EXPECT_NEAR(peaks[1] / full, c.right, 0.02);
    }
}

TEST(PanForGains, GivesTheLouderSideAsStreamVolumeAndLowersTheOther)
{
    struct Case {
        double l, r, volume;
    };
    // The volume is the larger of the two levels. In the last row, 2 and -1 lie outside the range
    // and count as 1 and 0.
    const Case cases[] = {
        {1, 1, 1}, {0.5, 0.5, 0.5}, {1, 0.898, 1}, {0.25, 1, 1}, {0, 0.6, 0.6}, {0.6, 0, 0.6}, {0, 0, 0}, {2, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.l << "/" << c.r);
        PanSetting s = panForGains(c.l, c.r);
        EXPECT_NEAR(s.volume, c.volume, 1e-9);
        // The amplitude audiopanorama's simple method and the cubic stream
        // volume then give each channel: the cube of its level.
        double amp = std::pow(s.volume, 3.0);
        // A positive panorama lowers the left channel and a negative one the right. For 0.25/1 the
        // volume is 1 and the left needs 0.25 cubed, 0.015625, so the panorama has to be 0.984375.
        double left = amp * (s.panorama > 0 ? 1 - s.panorama : 1);
        double right = amp * (s.panorama < 0 ? 1 + s.panorama : 1);
        EXPECT_NEAR(left, std::pow(std::clamp(c.l, 0.0, 1.0), 3.0), 1e-9);
        EXPECT_NEAR(right, std::pow(std::clamp(c.r, 0.0, 1.0), 3.0), 1e-9);
    }
}

TEST(MediaUri, LocalPathsBecomeFileUrisAndAddressesStay)
{
    // The space and the "#" must be escaped; a bare "#" would start a fragment and cut the name
    // short.
    EXPECT_EQ(mediaUri(QStringLiteral("/music/My Song #1.mp3")), QStringLiteral("file:///music/My%20Song%20%231.mp3"));
    // The scheme is recognised in any case and lowered, while the rest keeps its capitals.
    EXPECT_EQ(mediaUri(QStringLiteral("HTTP://Radio.example/Live")), QStringLiteral("http://Radio.example/Live"));
    EXPECT_EQ(mediaUri(QStringLiteral("https://a.example/x.mp3")), QStringLiteral("https://a.example/x.mp3"));
    EXPECT_TRUE(mediaUri(QStringLiteral("relative.wav")).startsWith(QStringLiteral("file:///")));
    // "://" inside a path does not make it an address.
    EXPECT_EQ(mediaUri(QStringLiteral("/music/odd://name.wav")), QStringLiteral("file:///music/odd://name.wav"));
}

} // namespace
