#pragma once
#include <QImage>
#include <QObject>
#include <QString>

namespace tonvik {
struct Core;

// Finding and showing the cover of what plays, in the skin's cover box or the
// Now Playing window.
class CoverArt : public QObject {
    Q_OBJECT
public:
    explicit CoverArt(Core& c) : c(c) {}
    void LoadCover(const QString& a);
    void LoadTagCover(const QString& path, const QString& artist, const QString& album);
    void SelectCover();
    void ToggleAlbum();

    // The Now Playing window's state; the window follows nowPlayingChanged.
    QImage nowPlaying;
    bool nowPlayingVisible = false;

signals:
    void nowPlayingChanged();

private:
    Core& c;
};

} // namespace tonvik
