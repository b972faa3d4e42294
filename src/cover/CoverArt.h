#pragma once
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

namespace tonvik {
struct Core;

// The cover picture for a tag's artist and album in folder `dir`: the first of
// "Artist - Album", "Artist-Album", "Album" that exists (each .JPG before .GIF
// before .BMP, any letter case on disk); "" when none does.
QString TagCoverFile(const QString& dir, const QString& artist, const QString& album);

// Where the Now Playing window puts its picture: the largest centred square.
QRect CoverSquare(QSize inner);

// Finding and showing the cover of what plays, in the skin's cover box or the
// Now Playing window.
class CoverArt : public QObject {
    Q_OBJECT
public:
    explicit CoverArt(Core& c) : c(c) {}
    void LoadCover(const QString& a);
    // `embedded` is the front cover stored in the playing file `song`: it comes
    // after the pictures named by the tag and before the playlist's picture.
    void LoadTagCover(const QString& path, const QString& artist, const QString& album,
                      const QString& song = QString(), const QByteArray& embedded = QByteArray());
    void SelectCover();
    void ToggleAlbum();
    // Removes both pictures and forgets LastCover (the playlist clear).
    void ClearPictures();
    // The user closed the Now Playing window: it is gone until the next use.
    void AlbumClosed();

    // The Now Playing window's state; the window follows nowPlayingChanged.
    // It exists while nowPlayingLoaded is true.
    QImage nowPlaying;
    bool nowPlayingVisible = false;
    bool nowPlayingLoaded = false;

signals:
    void nowPlayingChanged();

private:
    // The first touch of the Now Playing window loads it: with the picture of
    // LastCover when `withPicture` (it is replaced at once otherwise).
    void touchAlbum(bool withPicture);
    void showNoCover();
    void showPicture(const QImage& img, const QString& source);
    // Shows a cover stored in `song`, decoded once: false when it cannot be.
    bool loadEmbedded(const QString& song, const QByteArray& bytes);

    Core& c;
};

} // namespace tonvik
