#pragma once
#include "mediainfo/Mp3Info.h"

#include <functional>

namespace tonvik {
class Dialogs;
class MediaInfo;
class Playback;

// Writes the boxes as a tag into boxes.fileName on the tag worker and tells
// the user how it went. The player's own file is released for the write and,
// when it was playing, started again at the same position once the save is
// over; the list rows of the file take its new title. `done` runs on the UI
// thread when it is all over (at once when nothing was started).
void saveIdTag(const TagSaveRequest& request, Playback& playback, MediaInfo& info, Dialogs& dialogs,
               std::function<void(const SaveOutcome&)> done = {});

} // namespace tonvik
