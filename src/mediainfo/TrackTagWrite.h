#pragma once
#include "mediainfo/Mp3Info.h"

namespace tonvik {

// The Track Info save: the ID3v1 record as WriteTag writes it, and the boxes
// into the tags of other kinds the file already has. A file with tags of its
// own other than MPEG gets no new ID3v1 trailer, only an existing one updated.
// Both go into a copy
// beside the file that then replaces it, so a failure anywhere (a full disk,
// a file TagLib cannot write) leaves the file as it was.
TagWrite writeTrackTags(const QString& path, const QByteArray& record, const TagBoxes& boxes);

} // namespace tonvik
