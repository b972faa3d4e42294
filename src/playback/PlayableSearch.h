#pragma once
#include <QList>
#include <QString>

namespace tonvik {
struct Core;
class Playback;

// What a search for something to play found.
struct PlaySearch {
    bool played = false;
    QList<int> failed; // entry numbers that could not be played, in the order tried
};

// Starts entry TNum or, when it cannot be played, the entries after it, each
// at most once, until one plays. With wrap the first entries follow the last
// (an alarm must find something); without, the end of the list ends the
// search the way it ends playback. Label 26 names the entries skipped.
PlaySearch PlayFirstPlayable(Core& c, Playback& pb, bool wrap);

// "Skipped 2, 5" when something played after them, else "Cannot play 1, 2".
QString SkippedText(const PlaySearch& s);

} // namespace tonvik
