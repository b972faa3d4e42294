#pragma once
// What the desktop's window system does for the player's frameless windows.
#include <QList>

class QWindow;

namespace tonvik {

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // Keeps a top-level window out of the task bar and the pager. Call once it
    // has its native window, before every show: a window manager drops the
    // states of a window it no longer shows.
    virtual void skipTaskbar(QWindow& w) = 0;
    // Puts the window into or out of the topmost band, live, without making
    // the native window again.
    virtual void setOnTop(QWindow& w, bool on) = 0;
    // True where only the desktop places, moves and stacks windows (Wayland):
    // a program can neither read nor set a window's position, keep it out of
    // the task bar or in the topmost band. A drag of the bare face then hands
    // the move over with startSystemMove; nothing snaps; other windows open
    // as transients of the main window and the desktop places them.
    virtual bool desktopPlaces() const = 0;
    // True where a window's mask cuts its shape (the X shape extension);
    // false where the mask is only the input region (Wayland) and the window
    // must be translucent and paint nothing outside its outline.
    virtual bool cutsToMask() const = 0;
    virtual void startSystemMove(QWindow& w) = 0;
    // True when the desktop says no window has the keyboard, or one of `own`
    // (native window ids of this program): taking it takes it from nobody
    // else. False where the desktop does not tell.
    virtual bool keyboardFree(const QList<quintptr>& own) const = 0;
};

} // namespace tonvik
