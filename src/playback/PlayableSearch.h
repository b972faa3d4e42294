#pragma once
#include <QList>
#include <QString>

namespace tonvik {

// What a search for something to play found.
struct PlayableSearch {
    bool played = false;
    bool cancelled = false; // a stop or another start cut the search short
    QList<int> failed;      // entry numbers that could not be played, in the order tried
};

// "Skipped 2, 5" when something played after them, else "Cannot play 1, 2".
QString skippedText(const PlayableSearch& s);

} // namespace tonvik
