#pragma once
#include <QString>
#include <cstdint>
#include <memory>

namespace tonvik {
struct Core;
class MediaEngine;

// Track start, transport and audio controls, and the playback monitor.
class Playback {
public:
    explicit Playback(Core& c);
    ~Playback();
    void PlayIt();
    void StopIt();
    void PauseIt();
    void PlayPause();
    void Reverse();
    void Forward();
    void NextTrack();
    void PrevTrack();
    void PlayFrom(int32_t seconds);
    void SetRate(float value);
    void SetBalance(float value);
    void SetWaveVolume(float level);
    float GetWaveVolume();
    void VolumeStep(int16_t delta);
    void ToggleMute();
    void RepeatAB();
    void SetRepeatB();
    void CleanUP();
    void MonitorTick(); // one Timer1 tick

    MediaEngine* engine() const { return m_engine.get(); }
    // Makes and renders a new engine for the file (used by the tag writer).
    bool StartEngine(const QString& path, double position);

private:
    Core& c;
    std::unique_ptr<MediaEngine> m_engine;
    QString m_lastTimeText;
};

} // namespace tonvik
