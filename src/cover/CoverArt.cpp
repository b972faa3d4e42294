#include "cover/CoverArt.h"

#include "app/Core.h"
#include "common/Paths.h"
#include "common/ProgramDirs.h"
#include "common/VbText.h"
#include "mediainfo/Mp3Info.h"
#include "mediainfo/TagFile.h"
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
    if (a == c.st.LastCover)
        return; // already shown
    if (c.st.PrefsVisible)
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
    if (!IsPicture(candidate)) {
        // A music file (a remembered embedded cover): its own picture, if any.
        const QByteArray embedded = ReadTrackTags(candidate, true).cover;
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
    if (song == c.st.LastCover || c.st.PrefsVisible)
        return true; // already shown, or not to be changed now
    const QImage img = QImage::fromData(bytes);
    if (img.isNull())
        return false;
    showPicture(img, song);
    return true;
}

void CoverArt::showPicture(const QImage& img, const QString& source)
{
    c.face.iCover.picture = img;
    c.face.notify(Face::Part::Cover);
    if (!c.face.iCover.visible) {
        touchAlbum(false);
        nowPlaying = img;
        nowPlayingVisible = true;
        emit nowPlayingChanged();
    }
    c.st.LastCover = source;
}

void CoverArt::showNoCover()
{
    c.face.iCover.picture = QImage();
    c.face.notify(Face::Part::Cover);
    touchAlbum(false);
    nowPlaying = QImage();
    nowPlayingVisible = false;
    emit nowPlayingChanged();
    c.st.LastCover.clear();
}

void CoverArt::LoadTagCover(const QString& path, const QString& artist, const QString& album, const QString& song,
                            const QByteArray& embedded)
{
    QString pic = TagCoverFile(path, TagFieldText(artist), TagFieldText(album));
    if (pic.isEmpty() && !embedded.isEmpty() && loadEmbedded(song, embedded))
        return;
    if (pic.isEmpty())
        pic = c.st.PLCover;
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
    if (!c.svc.dialogs->openFile(q) || q.fileName.isEmpty())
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
    c.st.LastCover.clear();
    c.face.iCover.picture = QImage();
    c.face.notify(Face::Part::Cover);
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
    if (withPicture && !c.st.LastCover.isEmpty() && FileExists(c.st.LastCover))
        nowPlaying = QImage(c.st.LastCover); // an undecodable file shows black
}

} // namespace tonvik
