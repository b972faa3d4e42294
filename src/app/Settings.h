#pragma once

namespace tonvik {
class Player;

// Reads every stored setting into its variable, then X and Y (the window's
// current edges as defaults) and places the window there.
void loadSettings(Player& c);
// The settings written at exit, then X and Y when WinSavePos is 1 and the
// window's place is known.
void saveSettings(Player& c);
// Saves what was written to the store, and says so when that fails.
void saveStoreNow(Player& c);
// LastCover and LastTrack, written after the on/off list.
void saveLastState(Player& c);

} // namespace tonvik
