/*
 * Turns a request's name into a Remote value and a Remote value into the command that carries it
 * out. Play and Pause first look at the playback state, so asking twice has no further effect; the
 * other requests run their command whatever the state.
 */
#include "app/RemoteControl.h"

#include "app/Commands.h"
#include "playback/Playback.h"

namespace tonvik {

// The match is exact, including case: "Play" is refused. On false, out keeps its old value.
bool remoteFromName(const QString& name, Remote& out)
{
    static const struct {
        const char* name;
        Remote r;
    } kNames[] = {
        {"play", Remote::Play}, {"pause", Remote::Pause}, {"play-pause", Remote::PlayPause},
        {"stop", Remote::Stop}, {"next", Remote::Next},   {"previous", Remote::Previous},
    };
    for (const auto& n : kNames)
        if (name == QLatin1String(n.name)) {
            out = n.r;
            return true;
        }
    return false;
}

void runRemote(Commands& commands, const Playback& playback, Remote r)
{
    // A paused track still counts as playing, so the two flags are tested together.
    const bool playing = playback.state().playing, paused = playback.state().paused;
    switch (r) {
    case Remote::Play:
        // Play resumes a pause and leaves a playing track alone (Command::Play
        // would start it again from the beginning).
        if (playing && paused)
            commands.run(Command::Pause);
        else if (!playing)
            commands.run(Command::Play);
        break;
    case Remote::Pause:
        // Command::Pause also resumes, as the Play case uses it, so running it on a paused track
        // would start the sound again.
        if (playing && !paused)
            commands.run(Command::Pause);
        break;
    case Remote::PlayPause: commands.run(Command::PlayPause); break;
    case Remote::Stop: commands.run(Command::Stop); break;
    case Remote::Next: commands.run(Command::NextTrack); break;
    case Remote::Previous: commands.run(Command::PreviousTrack); break;
    }
}

} // namespace tonvik
