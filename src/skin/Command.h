#pragma once
// The commands a skin's buttons, the keys, the tray menu, the media keys and
// MPRIS send, each with the number a skin file gives it (button n sends
// command n; the numbers are stored in skins and must not change).
#include <cstdint>

namespace tonvik {

enum class Command : int16_t {
    Close = 1,
    Hide = 2,
    ToggleSize = 3, // the normal or the full size
    ToggleFold = 4, // folded into the strip
    Preferences = 5,
    SelectSkin = 6,
    VolumeDown = 7,
    VolumeUp = 8,
    ToggleMute = 9,
    Stop = 10,
    Pause = 11,
    Play = 12,
    OpenAndPlay = 13,
    PreviousTrack = 14,
    NextTrack = 15,
    TrackInfo = 16,
    DeleteEntry = 17,
    MoveEntryDown = 18,
    MoveEntryUp = 19,
    ClearPlaylist = 20,
    LoadPlaylist = 21,
    SavePlaylist = 22,
    AddFile = 23,
    AddFolder = 24,
    ToggleIntro = 25,
    ToggleStopAfterTrack = 26,
    ToggleRepeat = 27,
    ToggleShuffle = 28,
    Mixer = 29,
    RepeatAB = 30,
    SetRepeatB = 31,
    Reverse = 32,
    Forward = 33,
    NowPlaying = 34,
    PlaylistSelector = 35,
    PlayPause = 36,
    // Load the skin of link text 1..10, open the address of link text 11..20.
    FirstSkinLink = 101,
    LastSkinLink = 110,
    FirstWebLink = 111,
    LastWebLink = 120,
};

constexpr int operator+(Command c)
{
    return int(c);
}

} // namespace tonvik
