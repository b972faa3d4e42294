#pragma once
// How the player's sound is shaped before it reaches the output: ReplayGain
// and the equalizer. Plain values; the playback layer keeps, stores and checks
// them, the media engine's filter follows them.
#include <QString>

#include <array>

namespace tonvik {

enum class ReplayGainMode { Off, Track, Album, Automatic };

// What keeps a raised gain from clipping: nothing, rgvolume lowering it to
// the tagged peak, or the soft limiter (which also colours loud passages).
enum class ClipGuard { None, LowerGain, Limiter };

constexpr int kEqBandCount = 10;
constexpr double kGainRangeDb = 12; // every gain and pre-amp: -12 .. +12 dB

// The bands' usual names; the filter's own centres lie a little below them.
inline constexpr std::array<int, kEqBandCount> kEqBandHz = {31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};

using EqBands = std::array<double, kEqBandCount>;

struct ReplayGainSettings {
    ReplayGainMode mode = ReplayGainMode::Off;
    double preampDb = 0;
    double fallbackDb = 0; // for files without tags
    ClipGuard clip = ClipGuard::LowerGain;
    bool operator==(const ReplayGainSettings&) const = default;
};

struct EqualizerSettings {
    bool on = false;
    double preampDb = 0;
    EqBands bandsDb{};
    QString preset; // the preset last chosen, "" when the bands are the user's own
    bool operator==(const EqualizerSettings&) const = default;
};

struct SoundSettings {
    ReplayGainSettings replayGain;
    EqualizerSettings eq;
    bool operator==(const SoundSettings&) const = default;
};

} // namespace tonvik
