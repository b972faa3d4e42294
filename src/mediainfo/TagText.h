#pragma once
// Between TagLib's fields and what the player shows: the Track Info boxes and
// the texts of labels 10-12. No TagLib here.
#include "mediainfo/Mp3Info.h"
#include "mediainfo/TagFile.h"

namespace tonvik {

struct FactTexts {
    QString bitRate, freq, mode; // "128", "44", "stereo"/"mono"; "" where unknown
};
FactTexts audioFactTexts(const AudioFacts& a);

// The boxes for a file without an ID3v1 tag: cut to the boxes' widths, the
// genre matched by name in the ID3v1 list ("Unknown" when it is not there).
TagBoxes boxesFromFields(const TagFields& f, const QString& fileName);

// What to write into the file's other tags: a box still holding what
// BoxesFromFields showed keeps the tag's whole value (a title longer than the
// box is not cut); "Unknown" leaves the genre alone.
TagFields fieldsFromBoxes(const TagBoxes& b, const TagFields& old);

} // namespace tonvik
