#include "playback/Playback.h"

#include "app/Core.h"
#include "platform/MediaEngine.h"

namespace tonvik {

Playback::Playback(Core& c) : c(c) {}
Playback::~Playback() = default;

void Playback::PlayIt() {}
void Playback::StopIt() {}
void Playback::PauseIt() {}
void Playback::PlayPause() {}
void Playback::Reverse() {}
void Playback::Forward() {}
void Playback::NextTrack() {}
void Playback::PrevTrack() {}
void Playback::PlayFrom(int32_t) {}
void Playback::SetRate(float) {}
void Playback::SetBalance(float) {}
void Playback::SetWaveVolume(float) {}
float Playback::GetWaveVolume() { return 1; }
void Playback::VolumeStep(int16_t) {}
void Playback::ToggleMute() {}
void Playback::RepeatAB() {}
void Playback::SetRepeatB() {}

void Playback::CleanUP()
{
    if (!m_engine)
        return;
    m_engine->Stop();
    m_engine.reset();
    c.Timer1.stop();
}

void Playback::MonitorTick() {}
bool Playback::StartEngine(const QString&, double) { return false; }

} // namespace tonvik
