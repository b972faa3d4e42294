#pragma once
#include <QString>
#include <QStringList>

namespace tonvik {
class Player;

// The command line's arguments as the one path start-up adds: joined with
// blanks, and a relative path taken from `cwd`. The playlist saved at exit and
// a player already running elsewhere resolve paths from other folders.
QString CommandLinePath(const QStringList& args, const QString& cwd);

// The program's start-up and shut-down, in their fixed order.
class Lifecycle {
public:
    explicit Lifecycle(Player& player) : c(player) {}
    // argText: the whole command-line argument text; hasArg false when none.
    void StartUp(const QString& argText, bool hasArg);
    // paths: each added as a drop adds it, replacing the start-up playlist;
    // with enqueue the start-up playlist stays, the paths follow it and
    // nothing starts playing.
    void StartUp(const QStringList& paths, bool enqueue = false);
    void ShutDown();
    void Activate();
    // The tray's double click and a second start: show the main window in front.
    void BringBack();
    bool shutDownDone() const { return m_down; }
    // A request to end (a logout's SIGTERM): shuts down now, or, while
    // start-up runs (a message box of it may be waiting), as soon as it returns.
    void RequestQuit();

private:
    void ReadTwips();
    void RestoreLastPlaylist();
    void addCommandLine(const QStringList& paths);
    void LoadTrayIcon();
    Player& c;
    bool m_down = false;
    bool m_starting = false;
    bool m_quitAsked = false;
};

} // namespace tonvik
