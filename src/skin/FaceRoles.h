#pragma once
// The roles of the main window's elements, each with the number a skin file
// gives it. Code names an element by its role, never by its number.
#include "skin/Command.h"

namespace tonvik {

enum class Label : int {
    Time = 1,  // elapsed or remaining time
    Title = 2, // the song's name
    Clock = 3,
    Track = 4, // the entry's number
    Snooze = 5,
    Date = 6,
    Weekday = 7,
    AmPm = 9, // the designator beside a bitmap clock
    BitRate = 10,
    Frequency = 11,
    Mode = 12, // stereo, joint stereo, ...
    Length = 13,
    Playlist = 14, // the playlist's name
    Count = 16,    // entries in the playlist
    Volume = 18,   // percent
    Rate = 24,     // percent
    Balance = 25,
    Status = 26, // "Media", or why a track could not start
};

enum class Display : int { Time = 1, Track = 2, Clock = 3, BitRate = 4, Frequency = 5, Title = 6 };

enum class Slider : int { Position = 1, Volume = 2, Balance = 3, Level = 4, Rate = 5 };

enum class Light : int {
    Stereo = 1,
    Stopped = 2,
    Paused = 3,
    Playing = 4,
    Intro = 5,
    StopAfter = 6,
    Repeat = 7,
    RepeatAB = 8,
    Random = 9,
    Shuffle = 10,
    IntroOff = 11,
    StopAfterOff = 12,
    RepeatOff = 13,
    RepeatABOff = 14,
    RandomOff = 15,
    ShuffleOff = 16,
    Mute = 17,
    MuteOff = 18,
};

constexpr int operator+(Label r)
{
    return int(r);
}
constexpr int operator+(Display r)
{
    return int(r);
}
constexpr int operator+(Slider r)
{
    return int(r);
}
constexpr int operator+(Light r)
{
    return int(r);
}

} // namespace tonvik
