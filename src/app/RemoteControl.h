#pragma once
// Transport requests from outside the window (the command line of a second
// start, the desktop's media controls). Each runs the command code a skin
// button runs, so lights, displays and settings follow.
#include <QString>

namespace tonvik {
class Commands;
class Playback;

enum class Remote { Play, Pause, PlayPause, Stop, Next, Previous };

// "play", "pause", "play-pause", "stop", "next", "previous"; false for others.
bool remoteFromName(const QString& name, Remote& out);
void runRemote(Commands& commands, const Playback& playback, Remote r);

} // namespace tonvik
