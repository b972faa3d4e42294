// The built-in tone on the real engine: a WAV it plays, over and over.
#include "scheduler/AlarmTone.h"

#include "platform/GstMediaEngine.h"
#include "platform/WaveVolume.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace tonvik;

namespace {

// The real engine, counting how often the tone is sent back to its start.
class CountingEngine : public MediaEngine {
public:
    // Takes over the wrapped engine and keeps a reference to the caller's counter, which must
    // outlive this object.
    CountingEngine(std::unique_ptr<MediaEngine> e, int& rewinds) : m_e(std::move(e)), m_rewinds(rewinds)
    {
        // Listeners connect to the wrapper, so the inner engine's signals are passed on; without
        // these lines they would hear none of them.
        connect(m_e.get(), &MediaEngine::opened, this, &MediaEngine::opened);
        connect(m_e.get(), &MediaEngine::failed, this, &MediaEngine::failed);
        connect(m_e.get(), &MediaEngine::ended, this, &MediaEngine::ended);
        connect(m_e.get(), &MediaEngine::error, this, &MediaEngine::error);
    }
    void open(const QString& p) override { m_e->open(p); }
    bool opening() const override { return m_e->opening(); }
    double position() override { return m_e->position(); }
    void setPosition(double s) override
    {
        // Only a jump to exactly 0 counts as a rewind; other positions pass through uncounted.
        if (s == 0)
            ++m_rewinds;
        m_e->setPosition(s);
    }
    void setRate(double r) override { m_e->setRate(r); }
    double duration() override { return m_e->duration(); }
    void play() override { m_e->play(); }
    void pause() override { m_e->pause(); }
    void stop() override { m_e->stop(); }
    void setLevels(double l, double r, bool m) override { m_e->setLevels(l, r, m); }
    bool takeOutsideLevel(double& l, bool& m) override { return m_e->takeOutsideLevel(l, m); }
    bool finished() override { return m_e->finished(); }
    QString lastError() const override { return m_e->lastError(); }

private:
    std::unique_ptr<MediaEngine> m_e;
    int& m_rewinds;
};

class CountingFactory : public MediaEngineFactory {
public:
    // Engines made here share one counter, so the count stays complete even if a tone makes more
    // than one.
    std::unique_ptr<MediaEngine> create() override
    {
        return std::make_unique<CountingEngine>(m_real.create(), rewinds);
    }
    int rewinds = 0;

private:
    GstEngineFactory m_real;
};

} // namespace

TEST(AlarmTone, TheToneIsAWaveFileTheEnginePlaysAndRepeats)
{
    // A RIFF file starts with its four-letter mark and a four-byte length. WAVE and the name of
    // the first chunk follow, which is why the second look starts at byte 8.
    const QByteArray wav = AlarmTone::waveBytes();
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_LT(wav.size(), 100 * 1024);
    // The engine opens files, not bytes in memory, so the tone is also given as a file, which must
    // hold the same bytes.
    const QString file = AlarmTone::toneFile();
    ASSERT_FALSE(file.isEmpty());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), wav);

    // Declared before the tone, the factory is destroyed after it, so the counter is still there
    // for as long as the tone's engine refers to it.
    CountingFactory engines;
    StreamVolume volume;
    AlarmTone tone(engines, volume);
    QString why;
    ASSERT_TRUE(tone.start(&why)) << why.toStdString();
    EXPECT_TRUE(tone.playing());
    // 1.5 s long: within 4 s it has been sent back to its start at least once.
    for (int i = 0; i < 40 && engines.rewinds == 0; ++i)
        QTest::qWait(100);
    // The wait ends at the first rewind, and the tone must still count as playing after it:
    // reaching the end is not a stop.
    EXPECT_GE(engines.rewinds, 1);
    EXPECT_TRUE(tone.playing());
    tone.stop();
    EXPECT_FALSE(tone.playing());
}
