#pragma once
// What plays and how: owned by Playback, read by everyone else through
// Playback::state().
#include <QString>
#include <cstdint>

namespace tonvik {

struct PlaybackState {
    int16_t current = 1;
    QString songPath, songName;
    double songLength = 0, elapsed = 0, remain = 0;
    int32_t timeShown = 0;
    bool showsRemaining = false; // the time shows what remains
    // How the entry plays: through the media engine, or counted by the monitor
    // (a picture, or a kind that is not played); None before the first start.
    enum class Output { None, Engine, Timed };
    Output output = Output::None;
    bool stereo = false, playing = false, paused = false, intro = false, stopAfterTrack = false;
    bool repeat = false, shuffle = false, random = false, mute = false;
    int32_t repeatFrom = 0, repeatTo = 0;
    bool internetFile = false;

    // Audio controls: the user's levels, as the volume, balance and rate knobs show them.
    float volume = 0;        // 0..1
    float balance = 0.5f;    // 0 left .. 1 right
    float rateValue = 0.5f;  // the rate is 0.5 + this
    int16_t savedVolume = 0; // percent at the moment of muting
};

} // namespace tonvik
