#include "selector/PlaylistSelector.h"

#include "common/Config.h"
#include "common/WindowHooks.h"
#include "platform/Dialogs.h"
#include "common/Paths.h"
#include "common/ProgramDirs.h"
#include "common/TextCodec.h"
#include "common/NumberText.h"
#include "playback/Playback.h"
#include "playlist/PlaylistOps.h"

#include <QDir>
#include <QHash>
#include <QImageReader>
#include <QTimer>

namespace tonvik {

namespace {

const QString DirMark = QStringLiteral(".DIR");

bool isDirLink(const QString& path)
{
    return path.right(4).toUpper() == DirMark;
}

// A preview needs no more than this of a playlist file.
constexpr qint64 PreviewBytes = 8 * 1024 * 1024;

} // namespace

QString PageText(int page, int maxPage, int total)
{
    return QStringLiteral("Page ") + signedNumberText(page + 1) + QStringLiteral(" of ") + signedNumberText(maxPage + 1) +
           QStringLiteral(".  Total Playlists:") + signedNumberText(total);
}

PlaylistSelector::BusyScope::BusyScope(PlaylistSelector& loader) : v(loader)
{
    ++v.m_depth;
    v.m_busy = true;
}

PlaylistSelector::BusyScope::~BusyScope()
{
    if (--v.m_depth == 0)
        v.idle();
}

PlaylistSelector::PlaylistSelector(const SelectorLinks& core, PlaylistSelectorView& v) : c(core), view(v) {}

void PlaylistSelector::idle()
{
    m_busy = false;
    if (m_closing)
        view.closeWindow();
}

void PlaylistSelector::closeWhenIdle()
{
    m_closing = true;
    if (m_depth == 0)
        idle();
}

void PlaylistSelector::restoreOnTop()
{
    c.win.onTop(c.cfg.WinOnTop != 0);
}

void PlaylistSelector::Open(const std::function<void()>& showWindow)
{
    BusyScope busy(*this);
    LastPic = NoPic;
    view.setPName(QStringLiteral("<- Select playlist from left"));
    view.setPlayList(PlayList);
    if (showWindow)
        showWindow();
    if (m_closing)
        return;
    DefPic = FindNoCase(ProgramDir() + QStringLiteral("nocover.bmp"));
    ShowDir(c.cfg.VisPLPath.isEmpty() ? ProgramDir() : c.cfg.VisPLPath);
}

void PlaylistSelector::ClearLists()
{
    FileList.clear();
    m_names.clear();
    PlayList.clear();
    view.setPlayList(PlayList);
    view.setPName(QStringLiteral("<- Select playlist from left"));
}

void PlaylistSelector::ShowDir(const QString& folder)
{
    BusyScope busy(*this);
    const QString P = AddSlash(folder);
    if (!DirExists(P))
        return; // what is shown stays
    const unsigned gen = ++m_dirGen;
    ClearLists();
    m_page = 0;
    m_maxPage = 0; // no paging over a folder still being listed

    QStringList names, paths;
    const QStringList links =
        QDir(P).entryList({QStringLiteral("*") + DirMark}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (!links.isEmpty()) {
        for (const QString& n : links)
            paths.append(P + n);
    } else {
        // Events run during the scan; a folder shown meanwhile wins.
        ScanDir(P, names, paths, QStringLiteral("M3U PLS"), c.cfg.friendly(), [this] { view.letEventsRun(); });
        if (gen != m_dirGen || m_closing)
            return;
    }
    FileList = paths;
    m_names = names;
    m_page = 0;
    ShowPage();
    if (gen != m_dirGen)
        return;
    if (SetDef)
        c.cfg.VisPLPath = P;
}

QImage PlaylistSelector::decode(const QString& file, QSize size) const
{
    QImageReader r(file);
    if (size.isValid() && !size.isEmpty())
        r.setScaledSize(size);
    return r.read();
}

void PlaylistSelector::ShowPage()
{
    BusyScope busy(*this);
    const unsigned gen = ++m_pageGen;
    auto stale = [&] { return gen != m_pageGen || m_closing; };
    view.setBusyCursor(true);
    PlayList.clear();
    view.setPlayList(PlayList);
    view.setPName(QStringLiteral("One moment, loading..."));
    view.letEventsRun();
    if (stale()) {
        view.setBusyCursor(false);
        return;
    }

    const int first = m_page * Cells;
    const int last = int(FileList.size()) - 1;
    m_maxPage = int16_t(last / Cells);
    view.setPageText(PageText(m_page, m_maxPage, last + 1));

    const QSize cell = view.cellSize();
    QHash<QString, QImage> decoded; // the default picture repeats on a page
    auto picture = [&](const QString& file) {
        auto it = decoded.find(file);
        if (it == decoded.end())
            it = decoded.insert(file, decode(file, cell));
        return *it;
    };
    for (int k = 0; k < Cells; ++k) {
        const int idx = first + k;
        if (idx < FileList.size()) {
            const QString B = StripExt(FileList[idx]);
            const QString own = FindPicture(B);
            QImage img = own.isEmpty() ? QImage() : picture(own);
            if (img.isNull() && !DefPic.isEmpty())
                img = picture(DefPic); // no picture, or one that does not decode
            view.showCell(k, img, DisplayName(B, c.cfg.friendly()));
        } else {
            view.hideCell(k);
        }
        view.letEventsRun();
        if (stale()) {
            view.setBusyCursor(false);
            return;
        }
    }
    view.setBusyCursor(false);
    view.setPName(QStringLiteral("Select playlist..."));
}

void PlaylistSelector::SelectPic(int k)
{
    const int idx = k + m_page * Cells;
    if (k < 0 || k >= Cells || idx >= FileList.size())
        return;
    PlayList.clear();
    const QString S = FileList[idx];
    view.setPName(DisplayName(GetFileName(S), c.cfg.friendly()));
    SelName = S;
    if (isDirLink(S)) {
        PlayList.append(QStringLiteral("This is a directory. Double-click to enter!"));
    } else {
        QString text;
        if (!ReadTextFile(S, text, PreviewBytes)) {
            PlayList.append(QStringLiteral("Unable to read playlist!"));
        } else {
            for (const QString& line : SplitLines(text))
                PlayList.append(GetFileName(FromWindowsPath(line)));
        }
    }
    view.setPlayList(PlayList);
}

QString PlaylistSelector::findFolderNoCase(const QString& dir)
{
    if (DirExists(dir))
        return dir;
    const QString parent = GetDir(dir);
    const QString want = GetFileName(dir);
    const QStringList dirs =
        QDir(parent.isEmpty() ? QStringLiteral(".") : parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& d : dirs)
        if (d.compare(want, Qt::CaseInsensitive) == 0)
            return parent + d;
    return dir;
}

void PlaylistSelector::LoadSelected()
{
    if (SelName.isEmpty())
        return; // nothing chosen: the main playlist stays
    if (!isDirLink(SelName)) {
        if (!FileExists(SelName)) {
            // Gone since the folder was listed: keep the main playlist.
            PlayList = {QStringLiteral("Unable to read playlist!")};
            view.setPlayList(PlayList);
            return;
        }
        c.playlist.clear();
        c.playlist.read(SelName);
        // The start may wait for a stream with events running, and this window
        // may be closed and freed meanwhile: it runs from the event loop.
        QTimer::singleShot(0, &c.playback, [&p = c.playback] { p.play(); });
        restoreOnTop();
        closeWhenIdle();
        return;
    }
    const QString D = SelName.left(SelName.size() - 4);
    if (!D.isEmpty())
        ShowDir(findFolderNoCase(D));
}

void PlaylistSelector::PageDown()
{
    if (m_page < m_maxPage) {
        ++m_page;
        ShowPage();
    }
}

void PlaylistSelector::PageUp()
{
    if (m_page > 0) {
        --m_page;
        ShowPage();
    }
}

void PlaylistSelector::SelectDir()
{
    const QString d = c.dialogs.browseDir(QStringLiteral("Select directory containing media files:"));
    if (!d.isEmpty())
        ShowDir(d);
}

void PlaylistSelector::Cancel()
{
    if (m_busy)
        return;
    restoreOnTop();
    closeWhenIdle();
}

void PlaylistSelector::Hover(int k)
{
    if (k == LastPic)
        return;
    if (LastPic != NoPic)
        view.setCellBorder(LastPic, false);
    if (k != NoPic)
        view.setCellBorder(k, true);
    LastPic = k;
}

} // namespace tonvik
