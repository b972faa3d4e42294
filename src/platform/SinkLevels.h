#pragma once

namespace tonvik {

// The level and mute of the desktop's sink that the player's sound plays to.
// The one place the player touches the desktop's own levels: an alarm on a
// muted or nearly silent desktop raises the sink, and puts it back after.
class SinkLevels {
public:
    virtual ~SinkLevels() = default;
    // When the sink is muted or its loudest channel is below `below` (0..1 on
    // the mixer's scale), unmutes it and sets every channel to `floor`,
    // remembering what it was. True when it changed anything.
    virtual bool raise(double below, double floor) = 0;
    // Puts back what raise changed, unless the sink was changed since (the
    // user's own level stays). Nothing when nothing was raised.
    virtual void restore() = 0;
};

} // namespace tonvik
