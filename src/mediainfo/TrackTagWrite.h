#pragma once
// The Track Info save into a song, made so that the song is never left
// damaged: the tags go into a hidden copy beside the file
// (".<name>.tonvik-save-XXXXXX") whose every write is checked, which is read
// back by TagLib, synced, given the file's owner, mode and extended attributes
// and only then renamed over it. Where a rename would lose the owner or split
// hard links, the checked copy is written back into the file itself after its
// new size has been reserved. Runs on a worker thread: nothing here touches
// player state.
#include "mediainfo/Mp3Info.h"
#include "mediainfo/TagFile.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>

namespace tonvik {

struct TagSaveJob {
    QString path;
    TagBoxes boxes; // as the user left them
    TagEdits edits; // what was changed
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

struct TagSaveReport {
    TagWrite result = TagWrite::Failed;
    QString message; // what to tell the user; "" for nothing
    TrackTags after; // the file's tags after a save
    bool hasId3v1 = false;
    QByteArray record; // the file's ID3v1 record after a save
};

// How the thread that waits for a save follows it.
struct SaveControl {
    std::atomic<bool> cancel{false};
    // Told the hidden copy's path as soon as it exists, so whoever gives up
    // waiting can remove it.
    std::function<void(const QString&)> copyMade;
    // Asked before the file itself changes; false: the wait was given up and
    // nothing may change. After a true the save runs to its end.
    std::function<bool()> commit;
};

TagSaveReport writeTrackTags(const TagSaveJob& job, SaveControl& control);

// The time a save of a file of this size may take.
std::chrono::milliseconds saveTimeLimit(qint64 fileSize);

// The messages of a save that did not happen.
QString noRoomMessage();
QString tooSlowMessage();
QString notWritableMessage();

// Removes the hidden copies of `path` that no save holds any more (left by a
// save that was killed).
void removeStaleCopies(const QString& path);

} // namespace tonvik
