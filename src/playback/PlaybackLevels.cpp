// The audio controls: volume, balance, mute and rate, and what the desktop's
// mixer does to the player's stream.
#include "playback/Playback.h"

#include "common/NumberText.h"
#include "platform/MediaEngine.h"
#include "platform/WaveVolume.h"

#include <algorithm>
#include <cmath>

namespace tonvik {

namespace {

// The level in percent. The device keeps 16-bit levels, so 95 % reads back as
// 94.9996 %; hundredths of a percent drop that before whole percents count.
double levelPercent(float level)
{
    return std::round(double(level) * 10000.0) / 100.0;
}

} // namespace

float Playback::startRate() const
{
    return 0.5f + m_state.rateValue;
}

void Playback::applyLevels(MediaEngine* e)
{
    if (!e)
        return;
    uint16_t l = 0, r = 0;
    m_volume.get(l, r);
    e->setLevels(l / 65535.0, r / 65535.0, m_state.mute);
}

void Playback::followStream()
{
    double level = 0;
    bool muted = false;
    if (m_phase != Phase::Open || !m_engine->takeOutsideLevel(level, muted))
        return;
    if (muted != m_state.mute) {
        toggleMute(); // muted or unmuted in the desktop's mixer: as the mute key
        return;
    }
    // In hundredths of a percent, as the mixer shows it (its 35 % is not a
    // whole 16-bit step); the mixer may go past 100 %, the player's level not.
    const float v = float(std::round(std::clamp(level, 0.0, 1.0) * 10000.0) / 10000.0);
    if (std::abs(v - getWaveVolume()) < 1.0f / 65535.0f)
        return;
    setVolume(v); // the level, its label and the level bar, as a drag would
}

void Playback::setRate(float value)
{
    m_state.rateValue = value;
    const float rate = 0.5f + value;
    if (m_state.playing && m_phase == Phase::Open && !reopenLinedUp(m_engine->position()))
        m_engine->setRate(rate);
    emit rateChanged(rate);
}

void Playback::setBalance(float value)
{
    m_state.balance = value;
    emit balanceChanged(value);
    setWaveVolume(m_state.volume);
}

void Playback::setWaveVolume(float level)
{
    const float b = m_state.balance;
    double lf = 1, rf = 1;
    if (b < 0.45f)
        rf = 1 - (0.5 - b) * 2;
    if (b > 0.55f)
        lf = 1 - (b - 0.5) * 2;
    auto toLevel = [](double v) -> uint16_t {
        if (!(v > 0)) // also NaN
            return 0;
        return uint16_t(std::min(roundEven(v), 65535.0));
    };
    const uint16_t left = toLevel(level * 65535.0 * lf);
    const uint16_t right = toLevel(level * 65535.0 * rf);
    m_volume.set(left, right);
    applyLevels(m_engine.get());
}

void Playback::setVolume(float level)
{
    m_state.volume = level;
    setWaveVolume(level);
    emit volumeChanged(level);
}

void Playback::followDeviceVolume()
{
    // The device keeps 16-bit steps: the user's own level read back is no change.
    const float v = getWaveVolume();
    if (std::abs(v - m_state.volume) < 1.0f / 65535.0f)
        return;
    m_state.volume = v;
    emit volumeFollowed(v);
}

float Playback::getWaveVolume()
{
    uint16_t l = 0, r = 0;
    m_volume.get(l, r);
    return float(std::max(l, r)) / 65535.0f;
}

void Playback::volumeStep(int16_t delta)
{
    if (m_state.mute)
        toggleMute();
    const float p = std::clamp(float((levelPercent(getWaveVolume()) + delta) / 100.0), 0.0f, 1.0f);
    setVolume(p);
}

void Playback::toggleMute()
{
    if (m_state.mute) {
        m_state.mute = false;
        volumeStep(m_state.savedVolume);
    } else {
        m_state.savedVolume = int16_t(std::floor(levelPercent(getWaveVolume())));
        volumeStep(-100);
        m_state.mute = true;
    }
    applyLevels(m_engine.get());
    emit stateChanged();
}

void Playback::adoptLevels()
{
    m_state.balance = 0.5f;
    m_state.rateValue = 0.5f;
    m_state.volume = getWaveVolume();
    emit levelsReset();
}

} // namespace tonvik
