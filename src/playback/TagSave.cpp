#include "playback/TagSave.h"

#include "mediainfo/MediaInfo.h"
#include "mediainfo/TrackTagWrite.h"
#include "platform/Dialogs.h"
#include "platform/MediaEngine.h"
#include "playback/Playback.h"

namespace tonvik {

SaveOutcome saveIdTag(const TagBoxes& boxes, Playback& playback, MediaInfo& info, Dialogs& dialogs)
{
    SaveOutcome out;
    const QString f = boxes.fileName;
    const QString failed = QStringLiteral("Error writing tag (is file in use?)!");

    // Check before anything is released, so a file that cannot take the tag
    // leaves playback alone.
    out.result = f.isEmpty() ? TagWrite::CannotWrite : probeTagWrite(f);
    if (out.result == TagWrite::TooShort)
        return out;
    if (out.result == TagWrite::CannotWrite) {
        dialogs.message(failed);
        return out;
    }

    const QByteArray record = buildTagRecord(boxes);
    const bool players = f == playback.state().songPath;
    double position = 0;
    bool wasPlaying = false;
    if (players) {
        if (MediaEngine* e = playback.engine())
            position = e->position();
        wasPlaying = playback.state().playing;
        playback.releaseEngine();
        out.releasedPlayer = true;
    }

    out.result = writeTrackTags(f, record, boxes);
    const bool written = out.result == TagWrite::Updated || out.result == TagWrite::Added;
    if (players && written)
        info.saved(f, record);

    if (players && wasPlaying) {
        if (playback.startEngine(f, position))
            out.resumed = true; // the monitor runs again
        else
            playback.stop();
    }

    if (out.result == TagWrite::Updated)
        dialogs.message(QStringLiteral("Tag Updated!"));
    else if (out.result == TagWrite::Added)
        dialogs.message(QStringLiteral("Tag Added!"));
    else if (out.result == TagWrite::CannotWrite)
        dialogs.message(failed);
    return out;
}

} // namespace tonvik
