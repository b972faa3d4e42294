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

// The boxes for a file with a tag richer than ID3v1: the whole texts, the
// date and the track as the tag has them ("2021-05-03", "3/12"), the genre
// as its text (genrePos its place in the ID3v1 list, 0 when not there).
TagBoxes boxesFromFields(const TagFields& f, const QString& fileName);

// The fields the user changed between the boxes shown and the boxes saved.
TagEdits editsBetween(const TagBoxes& shown, const TagBoxes& now);
// Every box counts as changed (a save without the boxes it started from).
TagEdits editsOfAll(const TagBoxes& now);

// The boxes after the edits over `base`: what a new ID3v1 trailer is cut from.
TagBoxes withEdits(TagBoxes base, const TagBoxes& now, const TagEdits& e);

// The ID3v1 record after the edits: the edited fields' bytes from the boxes,
// every other byte as the old record has it; a new record when there was none.
QByteArray editedRecord(const QByteArray& oldRecord, const TagBoxes& now, const TagEdits& e);

} // namespace tonvik
