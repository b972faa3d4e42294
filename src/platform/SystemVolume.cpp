#include "platform/SystemVolume.h"

namespace tonvik {

std::unique_ptr<WaveVolume> CreateSystemVolume() { return std::make_unique<SoftWaveVolume>(); }

} // namespace tonvik
