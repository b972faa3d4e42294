#include "platform/AlsaWaveVolume.h"

#include <gtest/gtest.h>

using namespace tonvik;

namespace {

TEST(AlsaScaling, MapsLevelsOntoTheElementRangeAndBack)
{
    struct Range {
        long min, max;
    };
    // A typical card (0..87), a dB-like range below zero, a full 16-bit one.
    for (Range r : {Range{0, 87}, Range{-6000, 0}, Range{0, 65535}, Range{0, 1}}) {
        SCOPED_TRACE(testing::Message() << r.min << ".." << r.max);
        EXPECT_EQ(AlsaRawFromLevel(0, r.min, r.max), r.min);
        EXPECT_EQ(AlsaRawFromLevel(65535, r.min, r.max), r.max);
        EXPECT_EQ(LevelFromAlsaRaw(r.min, r.min, r.max), 0);
        EXPECT_EQ(LevelFromAlsaRaw(r.max, r.min, r.max), 65535);
        EXPECT_EQ(LevelFromAlsaRaw(r.max + 5, r.min, r.max), 65535);
        // Reading a level back and writing it again never drifts.
        for (long raw = r.min; raw <= r.max; raw += std::max(1L, (r.max - r.min) / 97)) {
            uint16_t level = LevelFromAlsaRaw(raw, r.min, r.max);
            EXPECT_EQ(AlsaRawFromLevel(level, r.min, r.max), raw);
        }
    }
    EXPECT_EQ(AlsaRawFromLevel(32768, 0, 87), 44);
    EXPECT_EQ(LevelFromAlsaRaw(0, 5, 5), 0); // an element without a range
}

} // namespace
