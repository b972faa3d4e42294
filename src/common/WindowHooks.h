#pragma once
// What the logic asks of the windows. The windows fill these in; unset hooks
// do nothing, so the logic runs without any window in tests.
#include <QPoint>

#include <functional>

namespace tonvik {

struct WindowHooks {
    std::function<void()> showInfo;           // the Track Info window
    std::function<void()> showPrefs;          // the preferences window, modal
    std::function<void()> showVisSelect;      // the Visual Playlist Selector
    std::function<void(bool)> setMainVisible; // show or hide the main window
    std::function<void(bool)> setOnTop;       // main window into or out of the topmost band
    std::function<void()> closeMain;          // ends the program through shut-down
    std::function<void(QPoint)> popupMenu;    // the tray menu at a screen point
    // Runs work the first paint does not need after it; unset: at once.
    std::function<void(std::function<void()>)> afterFirstPaint;

    bool prefsVisible = false; // the preferences window is on screen

    void whenPainted(std::function<void()> work) const
    {
        if (afterFirstPaint)
            afterFirstPaint(std::move(work));
        else
            work();
    }
    void onTop(bool on) const
    {
        if (setOnTop)
            setOnTop(on);
    }
};

} // namespace tonvik
