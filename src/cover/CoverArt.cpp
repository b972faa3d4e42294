#include "cover/CoverArt.h"

#include "common/Paths.h"
#include "common/ProgramDirs.h"
#include "common/NumberText.h"
#include "common/WindowHooks.h"
#include "mediainfo/TagFile.h"
#include "platform/Dialogs.h"

namespace tonvik {

QRect coverSquare(QSize inner)
{
    const int w = qMax(0, inner.width()), h = qMax(0, inner.height());
    const int s = qMin(w, h);
    return QRect(int(roundEven((w - s) / 2.0)), int(roundEven((h - s) / 2.0)), s, s);
}

void CoverArt::loadCover(const QString& a)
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
    const QString candidate = getFileName(a).contains(u'.') ? a : findPicture(a);
    if (candidate.isEmpty() || !fileExists(candidate)) {
        showNoCover();
        return;
    }
    if (!isPicture(candidate)) {
        // A music file (a remembered embedded cover): its own picture, if any.
        const QByteArray embedded = readTrackTags(candidate, true).cover;
        if (!embedded.isEmpty())
            loadEmbedded(candidate, embedded);
        return;
    }
    QImage img(candidate);
    if (img.isNull())
        return; // cannot be decoded: leave everything as it is
    showPicture(img, candidate);
}

bool CoverArt::loadEmbedded(const QString& song, const QByteArray& bytes)
{
    // True also when nothing is drawn, so LoadTagCover stops instead of going on to the playlist's
    // picture.
    if (song == m_lastCover || m_win.prefsVisible)
        return true; // already shown, or not to be changed now
    const QImage img = QImage::fromData(bytes);
    if (img.isNull())
        return false;
    showPicture(img, song);
    return true;
}

void CoverArt::showPicture(const QImage& img, const QString& source)
{
    emit pictureChanged(img);
    if (!m_coverBox) {
        touchAlbum(false);
        nowPlaying = img;
        nowPlayingVisible = true;
        emit nowPlayingChanged();
    }
    // Set only after a successful decode, so a file that failed is tried again. For an embedded
    // cover it is the song's path.
    m_lastCover = source;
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

void CoverArt::loadTagCover(const QString& path, const QString& artist, const QString& album, const QString& song,
                            const QByteArray& embedded)
{
    QString pic = tagCoverFile(path, tagFieldText(artist), tagFieldText(album));
    if (pic.isEmpty() && !embedded.isEmpty() && loadEmbedded(song, embedded))
        return;
    if (pic.isEmpty())
        pic = m_plCover;
    if (pic.isEmpty()) {
        const QString noCover = m_dirs.programDir() + QStringLiteral("nocover.bmp");
        pic = findNoCase(noCover);
        if (pic.isEmpty())
            pic = noCover;
    }
    loadCover(pic);
}

void CoverArt::selectCover()
{
    FileQuestion q;
    q.title = QStringLiteral("Select Cover");
    q.filter = QStringLiteral("Bitmap|*.gif;*.bmp;*.jpg");
    q.filterIndex = 1;
    if (!m_dialogs.openFile(q) || q.fileName.isEmpty())
        return;
    loadCover(q.fileName);
}

void CoverArt::toggleAlbum()
{
    touchAlbum(true);
    nowPlayingVisible = !nowPlayingVisible;
    emit nowPlayingChanged();
}

void CoverArt::clearPictures()
{
    // Nothing is shown any more: the same picture must be able to come back.
    m_lastCover.clear();
    emit pictureChanged(QImage());
    if (nowPlayingLoaded && !nowPlaying.isNull()) {
        nowPlaying = QImage();
        emit nowPlayingChanged();
    }
}

void CoverArt::albumClosed()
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
    if (!withPicture || m_lastCover.isEmpty() || !fileExists(m_lastCover))
        return;
    // The last cover may be a music file's own picture: the file itself is no image.
    if (isPicture(m_lastCover))
        nowPlaying = QImage(m_lastCover); // an undecodable file shows black
    else
        nowPlaying = QImage::fromData(readTrackTags(m_lastCover, true).cover);
}

} // namespace tonvik
