#pragma once
#include "platform/WaveVolume.h"

#include <memory>

namespace tonvik {

// The ALSA simple mixer of the default card ("Master", else "PCM"); the levels
// held in the program when there is none.
std::unique_ptr<WaveVolume> CreateSystemVolume();

} // namespace tonvik
