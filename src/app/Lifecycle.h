#pragma once
#include "app/AfterFirstPaint.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace tonvik {
class BitmapText;
class ConfigOwner;
class CoverArt;
class Dialogs;
class Face;
class FaceBinder;
class Playback;
class Playlist;
class PlaylistOps;
class ProgramDirs;
class Scheduler;
class Screen;
class SettingsStore;
class SkinLoader;
class Tray;
class WaveVolume;
class WindowHooks;
class WindowSystem;
struct Twips;

// The command line's arguments as the one path start-up adds: joined with
// blanks, and a relative path taken from `cwd`. The playlist saved at exit and
// a player already running elsewhere resolve paths from other folders.
QString commandLinePath(const QStringList& args, const QString& cwd);

// The program's start-up and shut-down, in their fixed order; the owner of the
// settings' load and save.
class Lifecycle {
public:
    struct Parts {
        ConfigOwner& config;
        Twips& twips;
        Face& face;
        WindowHooks& win;
        SettingsStore& settings;
        Dialogs& dialogs;
        Screen& screen;
        Tray& tray;
        WaveVolume& volume;
        const ProgramDirs& dirs;
        const WindowSystem& windowSystem;
        Playback& playback;
        const Playlist& pl;
        PlaylistOps& playlist;
        BitmapText& text;
        Scheduler& scheduler;
        SkinLoader& skin;
        FaceBinder& binder;
        CoverArt& cover;
    };
    explicit Lifecycle(const Parts& parts) : m_parts(parts) {}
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

    // Work the window's first picture does not need waits for it; without a
    // gate it runs at once.
    void setPaintGate(AfterFirstPaint* gate) { m_paintGate = gate; }
    // The main window may be hidden only while something can bring it back:
    // the tray icon, or a second start of the program.
    void setSecondStartShows(bool on) { m_secondStartShows = on; }
    bool mayHide() const;
    void hideMain();
    // What the preferences changed, written to the store at once.
    void saveSettingsNow();

private:
    void readTwips();
    void restoreLastPlaylist();
    void addCommandLine(const QStringList& paths);
    void loadTrayIcon();
    void whenPainted(std::function<void()> work);

    Parts m_parts;
    QPointer<AfterFirstPaint> m_paintGate;
    bool m_secondStartShows = false;
    bool m_down = false;
    bool m_starting = false;
    bool m_quitAsked = false;
};

} // namespace tonvik
