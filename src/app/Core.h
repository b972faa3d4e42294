#pragma once
// The main window's program object as data: settings, run-time state, the
// face, the playlist, the two timers, the services, and the subsystems that
// act on them. Every subsystem is handed this and reaches the others through
// it, as the windows of the player reach the main window.
#include "common/Config.h"
#include "common/MainState.h"
#include "mediainfo/IDTag.h"
#include "platform/Services.h"
#include "playlist/Playlist.h"
#include "skin/Face.h"

#include <QImage>
#include <QPoint>
#include <QTimer>

#include <functional>
#include <random>

namespace tonvik {

class SkinLoader;
class BitmapText;
class Buttons;
class Sliders;
class WindowDrag;
class PlaylistOps;
class Playback;
class MediaInfo;
class CoverArt;
class Scheduler;
class Commands;
class Lifecycle;

// What the logic asks of the windows. The windows fill these in; unset hooks
// do nothing, so the logic runs without any window in tests.
struct WindowHooks {
    std::function<void()> showInfo;           // the Track Info window
    std::function<void()> showPrefs;          // the preferences window, modal
    std::function<void()> showVisSelect;      // the Visual Playlist Selector
    std::function<void(bool)> setMainVisible; // show or hide the main window
    std::function<void(bool)> setOnTop;       // main window into or out of the topmost band
    std::function<void()> closeMain;          // ends the program through shut-down
    std::function<void(QPoint)> popupMenu;    // the tray menu at a screen point
    std::function<void()> processEvents;      // let pending events run
    // Runs work the first paint does not need after it; unset: at once.
    std::function<void(std::function<void()>)> afterFirstPaint;
};

struct Core {
    Config cfg;
    MainState st;
    Services svc;
    Face face;
    Playlist pl;
    IDTagT IDTag;
    QTimer Timer1; // playback monitor, 25 ms
    QTimer Timer2; // clock tick, 200 ms
    WindowHooks win;
    std::mt19937 rng; // shuffle; seeded at start-up from the time of day
    const QString Prg = QStringLiteral("tonvikprodx");
    const QString Sect = QStringLiteral("config");

    SkinLoader* skin = nullptr;
    BitmapText* text = nullptr;
    Buttons* buttons = nullptr;
    Sliders* sliders = nullptr;
    WindowDrag* drag = nullptr;
    PlaylistOps* playlist = nullptr;
    Playback* playback = nullptr;
    MediaInfo* mediainfo = nullptr;
    CoverArt* cover = nullptr;
    Scheduler* scheduler = nullptr;
    Commands* commands = nullptr;
    Lifecycle* lifecycle = nullptr;

    void letEventsRun()
    {
        if (win.processEvents)
            win.processEvents();
    }
    void afterFirstPaint(std::function<void()> work)
    {
        if (win.afterFirstPaint)
            win.afterFirstPaint(std::move(work));
        else
            work();
    }
    // Writes the Path setting at once, as the file dialogs do.
    void storePath(const QString& dir);

    // The main window may be hidden only while something can bring it back:
    // the tray icon, or a second start of the program.
    bool secondStartShows = false;
    bool mayHide() const;
};

} // namespace tonvik
