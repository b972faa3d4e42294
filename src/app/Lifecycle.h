#pragma once
#include <QString>
#include <QStringList>

namespace tonvik {
class Player;

// The command line's arguments as the one path start-up adds: joined with
// blanks, and a relative path taken from `cwd`. The playlist saved at exit and
// a player already running elsewhere resolve paths from other folders.
QString commandLinePath(const QStringList& args, const QString& cwd);

// The program's start-up and shut-down, in their fixed order.
class Lifecycle {
public:
    explicit Lifecycle(Player& player) : m_player(player) {}
    // argText: the whole command-line argument text; hasArg false when none.
    void startUp(const QString& argText, bool hasArg);
    // paths: each added as a drop adds it, replacing the start-up playlist;
    // with enqueue the start-up playlist stays, the paths follow it and
    // nothing starts playing.
    void startUp(const QStringList& paths, bool enqueue = false);
    void shutDown();
    void activate();
    // The tray's double click and a second start: show the main window in front.
    void bringBack();
    bool shutDownDone() const { return m_down; }
    // A request to end (a logout's SIGTERM): shuts down now, or, while
    // start-up runs (a message box of it may be waiting), as soon as it returns.
    void requestQuit();

private:
    void readTwips();
    void restoreLastPlaylist();
    void addCommandLine(const QStringList& paths);
    void loadTrayIcon();
    Player& m_player;
    bool m_down = false;
    bool m_starting = false;
    bool m_quitAsked = false;
};

} // namespace tonvik
