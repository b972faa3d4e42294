#pragma once
// The player's other windows that come and go: the Track Info window, the Now
// Playing window, the preferences window and the Visual Playlist Selector. Each
// is made on first use and destroyed when closed; the preferences window is modal.
#include <QObject>
#include <QPointer>

#include "mediainfo/frmInfo.h"

namespace tonvik {
class Player;
class frmInfo;
class frmAlbum;
class Pref;
class frmVisLoader;

struct PrefLinks;
struct SelectorLinks;
// What the preferences window and the selector get of the player.
PrefLinks MakePrefLinks(Player& c);
SelectorLinks MakeSelectorLinks(Player& c);
frmInfo::Links MakeInfoLinks(Player& c);

class Windows : public QObject {
    Q_OBJECT
public:
    explicit Windows(Player& c);
    ~Windows() override;
    void ShowInfo();
    void ShowPrefs();
    void ShowVisSelect();
    frmInfo* info() const;
    frmAlbum* album() const;
    Pref* prefs() const; // while it is open
    frmVisLoader* visSelect() const;

private:
    void syncAlbum();

    Player& c;
    QPointer<frmInfo> m_info;
    QPointer<frmAlbum> m_album;
    QPointer<Pref> m_prefs;
    QPointer<frmVisLoader> m_vis;
};

} // namespace tonvik
