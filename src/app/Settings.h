#pragma once
#include <cstdint>

namespace tonvik {
class ConfigOwner;
class CoverArt;
class Dialogs;
class Face;
class SettingsStore;
class WindowSystem;
struct Twips;

// Reads every stored setting into its field, then X and Y (the window's
// current edges as defaults) and places the window there.
void loadSettings(ConfigOwner& config, SettingsStore& store, Face& face, const Twips& twips);
// The settings written at exit, then X and Y when WinSavePos is 1 and the
// window's place is known.
void saveSettings(ConfigOwner& config, SettingsStore& store, const Face& face, const Twips& twips,
                  const WindowSystem& windows);
// Saves what was written to the store, and says so when that fails.
void saveStoreNow(SettingsStore& store, Dialogs& dialogs);
// LastCover and LastTrack (the entry to resume on), written after the on/off list.
void saveLastState(ConfigOwner& config, SettingsStore& store, const CoverArt& cover, int16_t lastTrack);

} // namespace tonvik
