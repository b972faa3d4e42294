#pragma once
// The player's other windows that come and go: the Track Info window, the Now
// Playing window and the preferences window. Each is made on first use and
// destroyed when closed; the preferences window is modal.
#include <QObject>
#include <QPointer>

namespace tonvik {
struct Core;
class frmInfo;
class frmAlbum;
class Pref;

class Windows : public QObject {
    Q_OBJECT
public:
    explicit Windows(Core& c);
    ~Windows() override;
    void ShowInfo();
    void ShowPrefs();
    frmInfo* info() const;
    frmAlbum* album() const;
    Pref* prefs() const; // while it is open

private:
    void syncAlbum();

    Core& c;
    QPointer<frmInfo> m_info;
    QPointer<frmAlbum> m_album;
    QPointer<Pref> m_prefs;
};

} // namespace tonvik
