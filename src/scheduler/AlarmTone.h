#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>

namespace tonvik {

class MediaEngine;
class MediaEngineFactory;
class WaveVolume;

// The built-in alarm tone, for an on time that finds nothing to play: three
// short beeps and a pause, repeated until stopped, on an engine of its own at
// the player's level (the alarm's fade moves it).
class AlarmTone : public QObject {
    Q_OBJECT
public:
    AlarmTone(MediaEngineFactory& engines, WaveVolume& volume);
    ~AlarmTone() override;

    // The tone as a WAV file (22050 Hz, mono, 16 bits, 1.5 s). Made by the
    // program rather than shipped: nothing to licence, and it is there
    // whatever became of the program's folder.
    static QByteArray waveBytes();
    // Its file in the user's cache, written when missing or different; ""
    // with the reason when it cannot be.
    static QString toneFile(QString* why = nullptr);

    // Starts the tone from its beginning; false with the reason when no
    // engine could be made. An open that fails later is told by silent.
    bool start(QString* why = nullptr);
    void stop();
    bool playing() const { return m_engine != nullptr; }
    void setMuted(bool muted);
    // Takes up the player's level now (it is also read every step).
    void followLevel();

    static constexpr int kStepMs = 100;

signals:
    void silent(const QString& why); // the tone's file could not be opened

private:
    void step();

    MediaEngineFactory& m_engines;
    WaveVolume& m_volume;
    std::unique_ptr<MediaEngine> m_engine;
    QTimer m_steps;
    uint16_t m_left = 0, m_right = 0;
    bool m_muted = false;
    bool m_levelSet = false;
};

} // namespace tonvik
