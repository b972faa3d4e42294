/*
 * Matches a transport word exactly, case included, to a Remote value, and turns a Remote value
 * into a numbered command for c.commands. Play and Pause look at the playback state first; the
 * other requests run their code unconditionally.
 */
#include "app/RemoteControl.h"

#include "app/Commands.h"
#include "app/Player.h"

namespace tonvik {

bool RemoteFromName(const QString& name, Remote& out)
{
    static const struct {
        const char* name;
        Remote r;
    } names[] = {
        {"play", Remote::Play}, {"pause", Remote::Pause}, {"play-pause", Remote::PlayPause},
        {"stop", Remote::Stop}, {"next", Remote::Next},   {"previous", Remote::Previous},
    };
    for (const auto& n : names)
        if (name == QLatin1String(n.name)) {
            // Written only on a match, so the caller's value stays untouched when the result is
            // false.
            out = n.r;
            return true;
        }
    return false;
}

void RunRemote(Player& c, Remote r)
{
    const bool playing = c.playback.state().Playing, paused = c.playback.state().Paused;
    switch (r) {
    case Remote::Play:
        // Play resumes a pause and leaves a playing track alone (code 12
        // would start it again from the beginning).
        if (playing && paused)
            c.commands.DoIt(11);
        else if (!playing)
            c.commands.DoIt(12);
        break;
    case Remote::Pause:
        // Code 11 also resumes, as Play uses it, so a second Pause must not run it.
        if (playing && !paused)
            c.commands.DoIt(11);
        break;
    case Remote::PlayPause: c.commands.DoIt(36); break;
    case Remote::Stop: c.commands.DoIt(10); break;
    case Remote::Next: c.commands.DoIt(15); break;
    case Remote::Previous: c.commands.DoIt(14); break;
    }
}

} // namespace tonvik
