#include "cover/CoverArt.h"

#include "common/Paths.h"
#include "common/ProgramDirs.h"
#include "common/VbText.h"
#include "common/WindowHooks.h"
#include "platform/Dialogs.h"

namespace tonvik {

QString TagCoverFile(const QString& dir, const QString& artist, const QString& album)
{
    if (dir.isEmpty())
        return {};
    const QString d = AddSlash(dir);
    QString result;
    if (!album.isEmpty())
        result = FindPicture(d + album);
    if (!artist.isEmpty()) {
        QString hyphen = FindPicture(d + artist + u'-' + album);
        if (!hyphen.isEmpty())
            result = hyphen;
        QString spaced = FindPicture(d + artist + QStringLiteral(" - ") + album);
        if (!spaced.isEmpty())
            result = spaced;
    }
    return result;
}

QRect CoverSquare(QSize inner)
{
    const int w = qMax(0, inner.width()), h = qMax(0, inner.height());
    const int s = qMin(w, h);
    return QRect(int(RoundEven((w - s) / 2.0)), int(RoundEven((h - s) / 2.0)), s, s);
}

void CoverArt::LoadCover(const QString& a)
{
    if (a == m_lastCover)
        return; // already shown
    if (m_win.prefsVisible)
        return;
    if (a.isEmpty()) {
        showNoCover();
        return;
    }
    // A dot in a folder name says nothing about an extension.
    const QString candidate = GetFileName(a).contains(u'.') ? a : FindPicture(a);
    if (candidate.isEmpty() || !FileExists(candidate)) {
        showNoCover();
        return;
    }
    if (!IsPicture(candidate))
        return;
    QImage img(candidate);
    if (img.isNull())
        return; // cannot be decoded: leave everything as it is
    emit pictureChanged(img);
    if (!m_coverBox) {
        touchAlbum(false);
        nowPlaying = img;
        nowPlayingVisible = true;
        emit nowPlayingChanged();
    }
    m_lastCover = candidate;
}

void CoverArt::showNoCover()
{
    emit pictureChanged(QImage());
    touchAlbum(false);
    nowPlaying = QImage();
    nowPlayingVisible = false;
    emit nowPlayingChanged();
    m_lastCover.clear();
}

void CoverArt::LoadTagCover(const QString& path, const QString& artist, const QString& album)
{
    QString pic = TagCoverFile(path, TagFieldText(artist), TagFieldText(album));
    if (pic.isEmpty())
        pic = m_plCover;
    if (pic.isEmpty()) {
        const QString noCover = ProgramDir() + QStringLiteral("nocover.bmp");
        pic = FindNoCase(noCover);
        if (pic.isEmpty())
            pic = noCover;
    }
    LoadCover(pic);
}

void CoverArt::SelectCover()
{
    FileQuestion q;
    q.title = QStringLiteral("Select Cover");
    q.filter = QStringLiteral("Bitmap|*.gif;*.bmp;*.jpg");
    q.filterIndex = 1;
    if (!m_dialogs.openFile(q) || q.fileName.isEmpty())
        return;
    LoadCover(q.fileName);
}

void CoverArt::ToggleAlbum()
{
    touchAlbum(true);
    nowPlayingVisible = !nowPlayingVisible;
    emit nowPlayingChanged();
}

void CoverArt::ClearPictures()
{
    // Nothing is shown any more: the same picture must be able to come back.
    m_lastCover.clear();
    emit pictureChanged(QImage());
    if (nowPlayingLoaded && !nowPlaying.isNull()) {
        nowPlaying = QImage();
        emit nowPlayingChanged();
    }
}

void CoverArt::AlbumClosed()
{
    nowPlayingLoaded = false;
    nowPlayingVisible = false;
    nowPlaying = QImage();
    emit nowPlayingChanged();
}

void CoverArt::touchAlbum(bool withPicture)
{
    if (nowPlayingLoaded)
        return;
    nowPlayingLoaded = true;
    nowPlayingVisible = false;
    nowPlaying = QImage();
    if (withPicture && !m_lastCover.isEmpty() && FileExists(m_lastCover))
        nowPlaying = QImage(m_lastCover); // an undecodable file shows black
}

} // namespace tonvik
