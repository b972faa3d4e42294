#pragma once
#include "mediainfo/Mp3Info.h"

namespace tonvik {
class Dialogs;
class MediaInfo;
class Playback;

// Writes the boxes as a tag into boxes.fileName and tells the user how it
// went. The player's own file is released for the write and, when it was
// playing, started again at the same position.
SaveOutcome saveIdTag(const TagBoxes& boxes, Playback& playback, MediaInfo& info, Dialogs& dialogs);

} // namespace tonvik
