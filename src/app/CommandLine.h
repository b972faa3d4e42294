#pragma once
// The program's command line: what it asks for, and how a second start hands
// that to the player already running.
#include <QString>
#include <QStringList>

namespace tonvik {
class Commands;
class Lifecycle;
class Playback;
class PlaylistOps;
class SkinLoader;

struct CommandLine {
    enum class Action { Run, Print, Fail };
    Action action = Action::Run;
    QString text; // Print: for standard output; Fail: the one-line error
    int exitCode = 0;
    QStringList paths;    // absolute, in the order given
    bool enqueue = false; // add without replacing the playlist or starting playback
    QString transport;    // "play", "pause", "play-pause", "stop", "next", "previous"; "" none
    int alarm = 0;        // started by the alarm's timer for this entry of the on/off list; 0 not
    QString skin;         // --skin FILE: absolute; "" none
    int zoom = 0;         // --zoom N: every window N times its size, pixels kept square; 0 none
    QStringList toolkit;  // Qt's own options given ("-platform", "xcb", "-reverse"): all Qt is shown
    bool x11 = false;     // through X11 (XWayland on a Wayland desktop)
};

// `arguments` includes the program's name first; a relative path is taken
// from `cwd`.
CommandLine parseCommandLine(const QStringList& arguments, const QString& cwd);

// The paths the arguments name: the whole text joined with blanks when it
// names an existing path (a name with blanks passed unquoted), otherwise each
// argument on its own.
QStringList commandLinePaths(const QStringList& args, const QString& cwd);

// What a second start sends to the running player, and the running player's
// handling of it. An empty message only shows the window; names with a NUL in
// them are left out.
QStringList secondStartMessage(const CommandLine& cmd);
// What a second start and the media controls act on.
struct PlayerControls {
    Commands& commands;
    Playback& playback;
    PlaylistOps& playlist;
    Lifecycle& lifecycle;
    SkinLoader& skin;
};
void takeSecondStart(const PlayerControls& c, const QStringList& message);

// Files opened from outside (a file manager, the desktop's media controls):
// they replace the playlist and the first plays.
void openAndPlayPaths(PlaylistOps& playlist, Playback& playback, const QStringList& paths);

} // namespace tonvik
