#pragma once
// What the logic asks of the windows: requests that the windows connect to.
// With nothing connected (tests without windows) a request does nothing.
#include <QMetaMethod>
#include <QObject>
#include <QPoint>

namespace tonvik {

class WindowHooks : public QObject {
    Q_OBJECT
public:
    bool prefsVisible = false; // the preferences window is on screen

    void showTrackInfo() { emit trackInfoRequested(); }
    void showPreferences() { emit preferencesRequested(); } // modal
    void showSelector() { emit selectorRequested(); }
    void setMainVisible(bool on) { emit mainVisibleRequested(on); }
    void onTop(bool on) { emit onTopRequested(on); }
    void closeMain() { emit closeRequested(); }
    void popupMenu(QPoint at) { emit menuRequested(at); }
    // A main window takes the close and ends the program through shut-down.
    bool mainCloses() const { return isSignalConnected(QMetaMethod::fromSignal(&WindowHooks::closeRequested)); }

signals:
    void trackInfoRequested();              // the Track Info window
    void preferencesRequested();            // the preferences window
    void selectorRequested();               // the Visual Playlist Selector
    void mainVisibleRequested(bool on);     // show or hide the main window
    void onTopRequested(bool on);           // main window into or out of the topmost band
    void closeRequested();                  // ends the program through shut-down
    void menuRequested(QPoint screenPoint); // the tray menu at a screen point
};

} // namespace tonvik
