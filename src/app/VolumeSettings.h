#pragma once

namespace tonvik {
class Playback;
class SettingsStore;
class WaveVolume;

// The player's level lives with the settings: "Volume" (0..65535, both
// channels; balance starts at the centre), "Mute" (1 while muted) and
// "MuteVolume" (the level in percent before muting). No stored level is full
// scale, as a fresh sound device starts.
void loadVolume(SettingsStore& store, WaveVolume& volume, Playback& playback);
void saveVolume(SettingsStore& store, WaveVolume& volume, const Playback& playback);

} // namespace tonvik
