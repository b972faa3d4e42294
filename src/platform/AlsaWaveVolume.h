#pragma once
#include "platform/WaveVolume.h"

#include <memory>

typedef struct _snd_mixer snd_mixer_t;
typedef struct _snd_mixer_elem snd_mixer_elem_t;

namespace tonvik {

// Left and right playback volume of one ALSA simple-mixer element, each channel
// scaled between the element's own limits and 0..65535.
class AlsaWaveVolume : public WaveVolume {
public:
    // The "Master" element of the card, else "PCM"; nullptr when the card has
    // neither (no sound card, containers) or cannot be opened.
    static std::unique_ptr<AlsaWaveVolume> open(const char* card = "default");
    ~AlsaWaveVolume() override;

    void get(uint16_t& left, uint16_t& right) override;
    void set(uint16_t left, uint16_t right) override;
    bool isSoftware() const override { return false; }

private:
    AlsaWaveVolume(snd_mixer_t* mixer, snd_mixer_elem_t* elem, long min, long max);

    snd_mixer_t* m_mixer;
    snd_mixer_elem_t* m_elem;
    long m_min, m_max;
};

// A 0..65535 level as a raw value in [min, max], and back; rounded so that a
// raw value read back and written again stays the same.
long AlsaRawFromLevel(uint16_t level, long min, long max);
uint16_t LevelFromAlsaRaw(long raw, long min, long max);

} // namespace tonvik
