#include "playlist/PlaylistOps.h"

#include "app/Core.h"
#include "cover/CoverArt.h"
#include "platform/Dialogs.h"
#include "playback/Playback.h"
#include "playlist/PlaylistFile.h"
#include "common/MediaKinds.h"
#include "common/Paths.h"
#include "common/SafeFile.h"
#include "common/TextCodec.h"
#include "common/VbText.h"

#include <QFileInfo>

namespace tonvik {

namespace {

const QString kLoadFilter = QStringLiteral("MP3 Playlists (*.M3U)|*.M3U|Playlists (*.PLS)|*.PLS");
const QString kSaveFilter = QStringLiteral("MP3 Playlists (*.M3U)|*.M3U");

// Scanned entries reach the list in batches, so a long folder scan shows its
// progress without one model update per file.
constexpr qsizetype kScanBatch = 256;

// A read-only file in the sense of the file's own write permission: renaming a
// new file over it (as a safe save does) would otherwise succeed, even as root.
bool isReadOnlyFile(const QString& file)
{
    QFileInfo fi(file);
    return fi.exists() && (!fi.isWritable() || !(fi.permissions() & QFileDevice::WriteOwner));
}

} // namespace

const QString& PlaylistOps::MediaFilter()
{
    // Every playable kind first, so one choice shows them all.
    static const QString filter = AllMediaFilter() + QStringLiteral(
        "|MPEG Audio Files|*.MP?|ActiveMovie Files|*.MP?;*.MPEG;*.DAT;*.WAV;*.AU;*.MID;*.RMI;*.AIF?;*.MOV;*.QT;"
        "*.AVI;*.M1V;*.RA;*.RAM;*.RM;*.RMM|Music Modules|*.MOD;*.MTM;*FAR;*.669;*.OKT;*.STM;*.S3M;*.NST;*.WOW;"
        "*.XM|Bitmaps|*.BMP;*.GIF;*.JPG|Playlists|*.M3U;*.PLS|All Files|*.*");
    return filter;
}

bool PlaylistOps::SelectFile()
{
    c.st.AddName.clear();
    FileQuestion q{QStringLiteral("Open Media file"), MediaFilter(), m_filterIndex, c.cfg.Path, QString()};
    bool ok = c.svc.dialogs && c.svc.dialogs->openFile(q);
    if (q.filterIndex >= 1)
        m_filterIndex = q.filterIndex;
    if (!ok || q.fileName.isEmpty())
        return false;
    c.letEventsRun();
    c.st.AddPath = q.fileName;
    c.st.AddName = GetFileName(q.fileName);
    c.st.AddTitle = DisplayName(c.st.AddName, c.cfg.friendly());
    c.storePath(GetDir(q.fileName));
    return true;
}

void PlaylistOps::appendCapped(const QStringList& names, const QStringList& paths, qsizetype from)
{
    qsizetype n = qMin(names.size(), paths.size()) - from;
    n = qMin(n, qsizetype(Playlist::MaxEntries - c.pl.count()));
    if (n > 0)
        c.pl.appendMany(names.mid(from, n), paths.mid(from, n));
}

void PlaylistOps::addFolder(const QString& dir)
{
    QStringList names, paths;
    qsizetype shown = 0;
    ScanDir(dir, names, paths, c.cfg.ValidExt, c.cfg.friendly(), [&] {
        if (names.size() - shown >= kScanBatch) {
            appendCapped(names, paths, shown);
            shown = names.size();
        }
        c.letEventsRun();
    });
    appendCapped(names, paths, shown);
}

void PlaylistOps::PlAdd()
{
    const QString add = c.st.AddPath;
    if (!c.st.AddName.isEmpty()) {
        const QString ext = GetExt(add).toUpper();
        if (ext == u"PLS" || ext == u"M3U" || ext == u"M3U8") {
            PlRead(add);
        } else if (DirExists(add)) {
            addFolder(add);
        } else if (c.pl.count() < Playlist::MaxEntries) {
            // A path that does not exist is added too; playing it marks it missing.
            QString title = c.st.AddTitle;
            if (IsPicture(add))
                title += QStringLiteral(" (picture)");
            c.pl.append(title, add);
            if (c.st.TNum == 0)
                c.st.TNum = 1;
        }
    }
    PlShowCount();
}

void PlaylistOps::AddFromDir()
{
    QString dir = c.svc.dialogs ? c.svc.dialogs->browseDir(QStringLiteral("Select Directory containing Media Files:"))
                                : QString();
    if (dir.isEmpty())
        return;
    addFolder(dir);
    PlShowCount();
}

void PlaylistOps::DropFiles(const QStringList& localPaths)
{
    for (const QString& p : localPaths) {
        if (p.isEmpty())
            continue;
        c.st.AddName = p;
        c.st.AddPath = p;
        c.st.AddTitle = DisplayName(p, c.cfg.friendly());
        PlAdd();
    }
}

void PlaylistOps::PlRemoveEntry(int index)
{
    if (index >= 0 && index < c.pl.count()) {
        c.pl.removeAt(index);
        c.pl.setSelected(qMin(index, c.pl.count() - 1));
    }
    PlShowCount();
}

void PlaylistOps::PlDelete() { PlRemoveEntry(c.pl.selected()); }

void PlaylistOps::PlMoveEntry(int delta)
{
    const int a = c.pl.selected();
    const int b = a + delta;
    if (a < 0 || b < 0 || b >= c.pl.count() || a == b)
        return;
    // Swap a and b; for neighbours the second move is empty.
    c.pl.move(a, b);
    c.pl.move(a < b ? b - 1 : b + 1, a);
    c.pl.setSelected(b);
}

void PlaylistOps::PlClear()
{
    c.pl.clear();
    c.st.TNum = 1;
    if (c.cover)
        c.cover->ClearPictures(); // the main window's and Now Playing's
    c.face.setLabel(14, QStringLiteral("untitled"));
    PlShowCount();
    c.st.PLCover.clear();
}

void PlaylistOps::PlShowCount() { c.face.setLabel(16, NumStr(c.pl.count())); }

void PlaylistOps::DoubleClick(int index)
{
    if (index < 0 || index >= c.pl.count())
        return;
    c.st.TNum = int16_t(index + 1);
    if (c.playback)
        c.playback->PlayIt();
}

void PlaylistOps::PlRead(const QString& file)
{
    c.face.setLabel(14, DisplayName(file, c.cfg.friendly()));
    if (!GetFileName(file).contains(u'.')) {
        PlShowCount();
        return;
    }
    c.st.PLCover = FindPicture(StripExt(file));
    const PlFormat format = PlaylistFormat(file);
    QString text;
    // Only plain files: a pipe or device under a playlist's name would never end.
    if (format != PlFormat::None && QFileInfo(file).isFile() && ReadTextFile(file, text, MaxPlaylistBytes)) {
        // A file cut at the size limit ends in a partial line: leave it out.
        if (QFileInfo(file).size() > MaxPlaylistBytes)
            text.truncate(qMax(text.lastIndexOf(u'\n'), text.lastIndexOf(u'\r')) + 1);
        QStringList names, paths;
        ParsePlaylist(text, format, file, c.cfg.friendly(), Playlist::MaxEntries - c.pl.count(), names, paths);
        appendCapped(names, paths);
    }
    PlShowCount();
}

bool PlaylistOps::WritePL(const QString& file, QString* why)
{
    // Written to a new file that replaces the old one only when complete, so a
    // failed save leaves the old playlist whole.
    QString reason;
    bool ok = false;
    if (file.isEmpty())
        reason = QStringLiteral("no file name");
    else if (isReadOnlyFile(file))
        reason = QStringLiteral("the file is read-only");
    else
        ok = SaveWholeFile(file, PlaylistText(c.pl.paths(), file), &reason);
    if (ok)
        return true;
    if (why)
        *why = SaveFailureText(file, reason);
    else if (c.svc.dialogs)
        c.svc.dialogs->message(QStringLiteral("Unable to write Playlist! Is the file read-only?\n\n") +
                               SaveFailureText(file, reason));
    return false;
}

void PlaylistOps::PlLoad()
{
    FileQuestion q{QStringLiteral("Load Playlist"), kLoadFilter, 1, c.cfg.Path, QString()};
    if (!c.svc.dialogs || !c.svc.dialogs->openFile(q) || q.fileName.isEmpty())
        return;
    c.letEventsRun();
    QString file = q.fileName;
    // A name typed without an extension would make a file no player takes for a playlist.
    if (!GetFileName(file).contains(u'.'))
        file += QStringLiteral(".m3u");
    c.storePath(GetDir(file));
    if (c.cfg.ClearPLFirst == 1)
        PlClear();
    PlRead(file);
    if (c.cfg.AutoPlay == 1) {
        c.st.TNum = 1;
        if (c.playback)
            c.playback->PlayIt();
    }
}

void PlaylistOps::PlSave()
{
    FileQuestion q{QStringLiteral("Save Playlist"), kSaveFilter, 1, c.cfg.Path, QString()};
    if (!c.svc.dialogs || !c.svc.dialogs->saveFile(q) || q.fileName.isEmpty())
        return;
    QString file = q.fileName;
    // A name typed without an extension would make a file no player takes for a playlist.
    if (!GetFileName(file).contains(u'.'))
        file += QStringLiteral(".m3u");
    c.storePath(GetDir(file));
    WritePL(file);
    c.face.setLabel(14, DisplayName(file, c.cfg.friendly()));
}

} // namespace tonvik
