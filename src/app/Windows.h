#pragma once
// The player's other windows that come and go: the Track Info window, the Now
// Playing window, the preferences window and the Visual Playlist Selector. Each
// is made on first use and destroyed when closed; the preferences window is modal.
#include <QObject>
#include <QPointer>

#include "windows/TrackInfoWindow.h"

namespace tonvik {
class Player;
class TrackInfoWindow;
class NowPlayingWindow;
class PreferencesDialog;
class PlaylistSelectorWindow;

struct PreferencesLinks;
struct SelectorLinks;
// What the preferences window and the selector get of the player.
PreferencesLinks makePreferencesLinks(Player& c);
SelectorLinks makeSelectorLinks(Player& c);
TrackInfoWindow::Links makeInfoLinks(Player& c);

class Windows : public QObject {
    Q_OBJECT
public:
    explicit Windows(Player& c);
    ~Windows() override;
    void showInfo();
    void showPrefs();
    void showVisSelect();
    TrackInfoWindow* info() const;
    NowPlayingWindow* album() const;
    PreferencesDialog* prefs() const; // while it is open
    PlaylistSelectorWindow* visSelect() const;

private:
    void syncAlbum();

    Player& m_player;
    QPointer<TrackInfoWindow> m_info;
    QPointer<NowPlayingWindow> m_album;
    QPointer<PreferencesDialog> m_prefs;
    QPointer<PlaylistSelectorWindow> m_vis;
};

} // namespace tonvik
