/*
 * Tries ALSA first; a null result selects SoftWaveVolume, so callers always get an object.
 */
#include "platform/SystemVolume.h"

#include "platform/AlsaWaveVolume.h"

namespace tonvik {

std::unique_ptr<WaveVolume> CreateSystemVolume()
{
    if (auto alsa = AlsaWaveVolume::open())
        return alsa;
    return std::make_unique<SoftWaveVolume>();
}

} // namespace tonvik
