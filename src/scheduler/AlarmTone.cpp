/*
 * Synthesises a beep pattern as a WAV file, keeps it on disk and loops it through a media engine.
 * Opening is asynchronous in form: start() only asks for it, and the sound begins when the engine
 * signals opened. From then on a timer keeps the level matched and restarts the sound at its end.
 * Holding an engine is what counts as playing, so that is already true while the file opens.
 */
#include "scheduler/AlarmTone.h"

#include "common/ProgramDirs.h"
#include "common/SafeFile.h"
#include "platform/MediaEngine.h"
#include "platform/WaveVolume.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtDebug>

#include <cmath>
#include <numbers>

namespace tonvik {

namespace {

constexpr int kRate = 22050;
// Three beeps of 120 ms at 880 Hz with a third harmonic (small speakers
// carry it), 80 ms apart, then 900 ms of quiet; 5 ms edges, no clicks.
constexpr double kBeep = 0.12, kGap = 0.08, kRest = 0.9, kEdge = 0.005;
// The bytes waveBytes() writes before the samples. If the two differed, the size check in
// toneFile() would fail and the file would be rewritten at each start.
constexpr qint64 kWaveHeader = 44;

int toneSamples()
{
    // Three cycles of 0.2 s plus 0.9 s make 1.5 s, or 33075 samples.
    return int(std::lround((3 * (kBeep + kGap) + kRest) * kRate));
}

// Appends the low bytes of v, lowest first, as WAV needs on any machine: 22050 in two bytes
// becomes 0x22 0x56.
void putLe(QByteArray& b, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}

} // namespace

AlarmTone::AlarmTone(MediaEngineFactory& engines, WaveVolume& volume) : m_engines(engines), m_volume(volume)
{
    m_steps.setInterval(kStepMs);
    connect(&m_steps, &QTimer::timeout, this, &AlarmTone::step);
}

// Defined here because the header only declares MediaEngine, and unique_ptr needs the full type to
// delete it.
AlarmTone::~AlarmTone() = default;

QByteArray AlarmTone::waveBytes()
{
    const int total = toneSamples();
    QByteArray pcm;
    pcm.reserve(total * 2);
    for (int i = 0; i < total; ++i) {
        const double t = double(i) / kRate;
        const double inCycle = std::fmod(t, kBeep + kGap);
        double v = 0;
        if (t < 3 * (kBeep + kGap) && inCycle < kBeep) {
            // Rises from 0 to 1 over the first 5 ms of a beep and falls likewise at its end: 1 ms
            // in, it is 0.2.
            const double edge = std::min({1.0, inCycle / kEdge, (kBeep - inCycle) / kEdge});
            const double w = 2 * std::numbers::pi * 880 * t;
            // The weights add up to 0.8, so the scaled sample stays within 16 bits.
            v = edge * (0.6 * std::sin(w) + 0.2 * std::sin(3 * w));
        }
        putLe(pcm, uint32_t(uint16_t(int16_t(std::lround(v * 32767)))), 2);
    }
    QByteArray wav("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 36 + 66150 = 66186.
    putLe(wav, uint32_t(36 + pcm.size()), 4);
    wav += "WAVEfmt ";
    putLe(wav, 16, 4);
    putLe(wav, 1, 2); // PCM
    putLe(wav, 1, 2); // mono
    putLe(wav, kRate, 4);
    putLe(wav, kRate * 2, 4);
    putLe(wav, 2, 2);
    putLe(wav, 16, 2);
    wav += "data";
    putLe(wav, uint32_t(pcm.size()), 4);
    return wav + pcm;
}

QString AlarmTone::toneFile(QString* why)
{
    // Start-up only looks at the cached file's size; the tone is made and
    // written only when the file is missing or not the program's own.
    const qint64 size = kWaveHeader + qint64(toneSamples()) * 2;
    QByteArray bytes;
    QStringList dirs;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty())
        dirs << cache + QStringLiteral("/tonvikprodx/");
    dirs << ProgramDirs::userDataDir();
    QString reason;
    for (const QString& dir : std::as_const(dirs)) {
        QString path = dir + QStringLiteral("alarm-tone.wav");
        // Only the length is compared, so a changed sound of the same length would leave an
        // already cached file in use. A missing file has size 0 and falls through.
        if (QFile(path).size() == size)
            return path;
        if (bytes.isEmpty())
            bytes = waveBytes();
        QDir().mkpath(dir);
        if (saveWholeFile(path, bytes, &reason))
            return path;
    }
    if (why)
        *why = reason;
    return {};
}

bool AlarmTone::start(QString* why)
{
    stop();
    QString reason;
    const QString file = toneFile(&reason);
    std::unique_ptr<MediaEngine> e = file.isEmpty() ? nullptr : m_engines.create();
    if (!e) {
        if (why)
            *why = reason.isEmpty() ? QStringLiteral("no media engine") : reason;
        return false;
    }
    m_engine = std::move(e);
    connect(m_engine.get(), &MediaEngine::opened, this, [this] {
        // Makes followLevel() send the levels to the new engine even if they equal the last ones,
        // and before play(), so the first beep is at the right volume.
        m_levelSet = false;
        followLevel();
        m_engine->play();
        m_steps.start();
    });
    connect(m_engine.get(), &MediaEngine::failed, this, [this](const QString& failure) {
        // Deleted from the event loop: the engine is inside its own signal.
        m_engine.release()->deleteLater();
        // The engine is already given up, so a receiver asking playing() gets false.
        emit silent(failure);
    });
    m_engine->open(file);
    return true;
}

void AlarmTone::stop()
{
    m_steps.stop();
    if (!m_engine)
        return;
    m_engine->stop();
    m_engine.reset();
}

void AlarmTone::setMuted(bool muted)
{
    if (muted == m_muted)
        return;
    m_muted = muted;
    // The levels may be unchanged, and without this followLevel() would return before passing on
    // the mute.
    m_levelSet = false;
    followLevel();
}

void AlarmTone::followLevel()
{
    if (!m_engine)
        return;
    uint16_t l = 0, r = 0;
    m_volume.get(l, r);
    if (m_levelSet && l == m_left && r == m_right)
        return;
    m_left = l;
    m_right = r;
    m_levelSet = true;
    m_engine->setLevels(l / 65535.0, r / 65535.0, m_muted);
}

void AlarmTone::step()
{
    if (!m_engine)
        return;
    followLevel();
    if (m_engine->finished()) { // again from the top until stopped
        m_engine->setPosition(0);
        m_engine->play();
    }
}

} // namespace tonvik
