#pragma once
#include "platform/SoundSettings.h"

namespace tonvik {

// The media engine's sound shaping, retuned while it plays.
class SoundFilter {
public:
    virtual ~SoundFilter() = default;
    // `albumGain` is the gain the track plays with when the mode leaves it to
    // the list (Automatic); Track and Album decide themselves.
    virtual void apply(const SoundSettings& settings, bool albumGain) = 0;
    // The same choice for the track that follows without a gap, taken when
    // its sound begins; the automatic mode only.
    virtual void albumGainAtNextTrack(bool albumGain) = 0;
};

} // namespace tonvik
