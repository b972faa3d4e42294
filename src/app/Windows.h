#pragma once
// The player's other windows that come and go: the Track Info window and the
// Now Playing window. Each is made on first use and destroyed when closed.
#include <QObject>
#include <QPointer>

namespace tonvik {
struct Core;
class frmInfo;
class frmAlbum;

class Windows : public QObject {
    Q_OBJECT
public:
    explicit Windows(Core& c);
    ~Windows() override;
    void ShowInfo();
    frmInfo* info() const;
    frmAlbum* album() const;

private:
    void syncAlbum();

    Core& c;
    QPointer<frmInfo> m_info;
    QPointer<frmAlbum> m_album;
};

} // namespace tonvik
