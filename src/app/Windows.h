#pragma once
// The player's other windows that come and go: the Track Info window, the Now
// Playing window, the preferences window and the Visual Playlist Selector. Each
// is made on first use and destroyed when closed; the preferences window is modal.
#include <QObject>
#include <QPointer>

#include "prefs/PreferencesActions.h"
#include "selector/PlaylistSelector.h"
#include "windows/TrackInfoWindow.h"

namespace tonvik {
class CoverArt;
class Dialogs;
class Lifecycle;
class MediaInfo;
class NowPlayingWindow;
class Playback;
class PlaylistOps;
class PlaylistSelectorWindow;
class PreferencesDialog;
class TrackInfoWindow;
class WindowHooks;
class WindowSystem;
struct Twips;

// What the Track Info window gets of the player: the song that plays and the tag save.
TrackInfoWindow::Links makeInfoLinks(Playback& playback, MediaInfo& mediainfo, Dialogs& dialogs, PlaylistOps& ops);

class Windows : public QObject {
    Q_OBJECT
public:
    struct Parts {
        PreferencesLinks preferences;
        SelectorLinks selector;
        TrackInfoWindow::Links info;
        const MediaInfo& mediainfo;
        CoverArt& cover;
        const Twips& twips;
        WindowSystem& windowSystem;
        WindowHooks& win;
        Lifecycle& lifecycle; // saves what the preferences changed
    };
    explicit Windows(const Parts& parts);
    ~Windows() override;
    void showInfo();
    void showPrefs();
    void showPlaylistSelector();
    TrackInfoWindow* info() const;
    NowPlayingWindow* album() const;
    PreferencesDialog* prefs() const; // while it is open
    PlaylistSelectorWindow* visSelect() const;

private:
    void syncAlbum();

    Parts m_parts;
    QPointer<TrackInfoWindow> m_info;
    QPointer<NowPlayingWindow> m_album;
    QPointer<PreferencesDialog> m_prefs;
    QPointer<PlaylistSelectorWindow> m_vis;
};

} // namespace tonvik
