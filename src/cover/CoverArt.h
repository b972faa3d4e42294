#pragma once
#include "common/Paths.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

namespace tonvik {
namespace fakes {
struct StateAccess; // tests set up a state directly
}
class Dialogs;
class WindowHooks;
class ProgramDirs;

// Where the Now Playing window puts its picture: the largest centred square.
QRect coverSquare(QSize inner);

// Finding and showing the cover of what plays, in the skin's cover box or the
// Now Playing window.
class CoverArt : public QObject {
    Q_OBJECT
    friend struct fakes::StateAccess;

public:
    CoverArt(Dialogs& dialogs, const ProgramDirs& dirs, const WindowHooks& win)
        : m_dialogs(dialogs), m_dirs(dirs), m_win(win)
    {
    }
    void loadCover(const QString& a);
    // `embedded` is the front cover stored in the playing file `song`: it comes
    // after the pictures named by the tag and before the playlist's picture.
    void loadTagCover(const QString& path, const QString& artist, const QString& album, const QString& song = QString(),
                      const QByteArray& embedded = QByteArray());
    void selectCover();
    void toggleAlbum();
    // Removes both pictures and forgets LastCover (the playlist clear).
    void clearPictures();
    // The user closed the Now Playing window: it is gone until the next use.
    void albumClosed();

    // The skin has a cover box of its own: pictures go there, not to Now Playing.
    void setCoverBox(bool shown) { m_coverBox = shown; }
    // The picture shown now, "" for none.
    const QString& lastCover() const { return m_lastCover; }
    // The playlist's own picture: the fallback for tracks without one.
    const QString& plCover() const { return m_plCover; }
    void setPlCover(const QString& file) { m_plCover = file; }

    // The Now Playing window's state; the window follows nowPlayingChanged.
    // It exists while nowPlayingLoaded is true.
    QImage nowPlaying;
    bool nowPlayingVisible = false;
    bool nowPlayingLoaded = false;

signals:
    void nowPlayingChanged();
    void pictureChanged(const QImage& picture); // the skin's cover box; null for none

private:
    // The first touch of the Now Playing window loads it: with the picture of
    // LastCover when `withPicture` (it is replaced at once otherwise).
    void touchAlbum(bool withPicture);
    void showPicture(const QImage& img, const QString& source);
    // Shows a cover stored in `song`, decoded once: false when it cannot be.
    bool loadEmbedded(const QString& song, const QByteArray& bytes);
    void showNoCover();

    Dialogs& m_dialogs;
    const ProgramDirs& m_dirs;
    const WindowHooks& m_win;
    bool m_coverBox = false;
    QString m_lastCover, m_plCover;
};

} // namespace tonvik
