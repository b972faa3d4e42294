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
    // False when the entry could not be started (missing, not played, refused).
    bool PlayIt();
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
    // Takes up a change the sound server made to the playing stream (the
    // desktop's mixer): the knob, its level bar and the mute follow it.
    void FollowStream();
    void RepeatAB();
    void SetRepeatB();
    void CleanUP();
    void MonitorTick(); // one Timer1 tick

    MediaEngine* engine() const { return m_engine.get(); }
    // Something plays right now: a missing file or a kind that is not played
    // leaves Playing set with nothing behind it.
    bool Sounding() const;
    // Makes and renders a new engine for the file, continues at the position
    // and turns the monitor on (used by the tag writer). False leaves no engine.
    bool StartEngine(const QString& path, double position);

private:
    void Advance();
    // Creates and renders an engine into m_engine; on failure none remains and
    // the user is told why.
    bool OpenEngine(const QString& path);
    void EngineFailed();
    // The player's levels and mute onto an engine's stream.
    void ApplyLevels(MediaEngine* e);
    float StartRate() const;

    Core& c;
    std::unique_ptr<MediaEngine> m_engine;
    QString m_lastTimeText;
    bool m_timedPlay = false; // a picture entry is being counted by the monitor
};

} // namespace tonvik
