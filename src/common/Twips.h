#pragma once
// Twips per screen pixel, read from the screen at start-up and on activation.
// Stored positions and the skin's sizes are twips.
#include <cstdint>

namespace tonvik {

struct Twips {
    int16_t X = 15, Y = 15;

    // The factor to divide by: a screen that reports none counts as 96 dpi.
    int x() const { return X > 0 ? X : 15; }
    int y() const { return Y > 0 ? Y : 15; }
};

} // namespace tonvik
