#pragma once

namespace tonvik {
class Player;

// The player's level lives with the settings: "Volume" (0..65535, both
// channels; balance starts at the centre), "Mute" (1 while muted) and
// "MuteVolume" (the level in percent before muting). No stored level is full
// scale, as a fresh sound device starts.
void loadVolume(Player& c);
void saveVolume(Player& c);

} // namespace tonvik
