#pragma once
// Twips per screen pixel, read from the screen at start-up and on activation.
// Stored positions and the skin's sizes are twips.
#include <cstdint>

namespace tonvik {

struct Twips {
    int16_t measuredX = 15, measuredY = 15; // as the screen reports them, 0 for none

    // The factor to divide by: a screen that reports none counts as 96 dpi.
    int x() const { return measuredX > 0 ? measuredX : 15; }
    int y() const { return measuredY > 0 ? measuredY : 15; }
};

} // namespace tonvik
