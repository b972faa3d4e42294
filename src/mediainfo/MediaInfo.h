#pragma once
#include "mediainfo/Mp3Info.h"

namespace tonvik {
struct Core;

// The MPEG header labels and the ID3v1 tag of the track that starts, and the
// tag writer of the Track Info window.
class MediaInfo {
public:
    explicit MediaInfo(Core& c) : c(c) {}
    void GetMP3Info();
    void ClearInf();
    // Labels 10-12 and displays 4 and 5 go blank together.
    void ClearAudioFacts();

    struct SaveOutcome {
        TagWrite result = TagWrite::TooShort;
        bool releasedPlayer = false; // the file was the player's: the window's refresh goes off
        bool resumed = false;        // playback started again: the refresh comes back on
    };
    // Writes the boxes as a tag into boxes.fileName and tells the user how it
    // went. The player's own file is released for the write and, when it was
    // playing, started again at the same position.
    SaveOutcome SaveIDTag(const TagBoxes& boxes);

private:
    Core& c;
};

} // namespace tonvik
