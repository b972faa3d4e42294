#include "playback/TagSave.h"

#include "common/Config.h"
#include "common/NumberText.h"
#include "mediainfo/MediaInfo.h"
#include "mediainfo/TagText.h"
#include "platform/Dialogs.h"
#include "platform/MediaEngine.h"
#include "playback/Playback.h"
#include "playlist/EntryTags.h"

namespace tonvik {

namespace {

QString resultMessage(const TagSaveReport& r)
{
    if (r.result == TagWrite::Updated)
        return QStringLiteral("Tag Updated!");
    if (r.result == TagWrite::Added)
        return QStringLiteral("Tag Added!");
    return r.message;
}

// The name the file's rows take: the richest title it has now, in the form
// an add gives.
QString savedTitle(const TagSaveReport& r, bool friendly)
{
    const IDTag v1 = r.hasId3v1 ? tagFromRecord(r.record) : IDTag{};
    const QString& own = r.after.fields.title;
    const QString title = !own.isEmpty() ? own : tagFieldText(v1.title);
    const QString artist = !r.after.fields.artist.isEmpty() ? r.after.fields.artist : tagFieldText(v1.artist);
    return taggedName(title, artist, friendly);
}

} // namespace

void saveIdTag(const TagSaveRequest& request, Playback& playback, MediaInfo& info, Dialogs& dialogs,
               std::function<void(const SaveOutcome&)> done)
{
    SaveOutcome out;
    const QString f = request.boxes.fileName;
    auto finish = [&dialogs, done = std::move(done)](const SaveOutcome& o) {
        if (!o.message.isEmpty())
            dialogs.message(o.message);
        if (done)
            done(o);
    };

    // Check before anything is released, so a file that cannot take the tag
    // leaves playback alone.
    out.result = f.isEmpty() ? TagWrite::CannotWrite : probeTagWrite(f);
    if (out.result == TagWrite::TooShort)
        return finish(out);
    if (out.result == TagWrite::CannotWrite) {
        // The guess in the first line is often wrong: say what stands in the way.
        out.message = QStringLiteral("Error writing tag (is file in use?)!");
        const QString why = f.isEmpty() ? QString() : tagWriteTrouble(f);
        if (!why.isEmpty())
            out.message += QStringLiteral("\n\n") + f + QStringLiteral(": ") + why;
        return finish(out);
    }
    if (info.saver().busy()) {
        out.result = TagWrite::Failed;
        out.message = QStringLiteral("The last tag save is still running");
        return finish(out);
    }

    TagSaveJob job;
    job.path = f;
    job.boxes = request.boxes;
    job.edits = request.shown ? editsBetween(*request.shown, request.boxes) : editsOfAll(request.boxes);

    const bool players = f == playback.state().songPath;
    double position = 0;
    bool wasPlaying = false;
    if (players) {
        if (playback.streamOpen())
            position = playback.engine()->position();
        wasPlaying = playback.state().playing;
        playback.releaseEngine();
        out.releasedPlayer = true;
    }

    info.saver().start(job, [=, &playback, &info](const TagSaveReport& r) {
        SaveOutcome o = out;
        o.result = r.result;
        o.message = resultMessage(r);
        const bool written = r.result == TagWrite::Updated || r.result == TagWrite::Added;
        if (written) {
            if (players)
                info.saved(f, r);
            const QString title = savedTitle(r, playback.config().friendly());
            if (!title.isEmpty())
                playback.renameSong(f, title);
        }
        // Started again only when the user has not moved on during the save.
        if (players && wasPlaying && playback.state().songPath == f && !playback.streamOpen() && !playback.opening()) {
            playback.resumeAt(f, position, [o, finish](bool resumed) mutable {
                o.resumed = resumed; // the monitor runs again
                finish(o);
            });
            return;
        }
        finish(o);
    });
}

} // namespace tonvik
