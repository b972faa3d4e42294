/*
 * Turns a folder into pages of picture cells and carries the chosen playlist to the main window.
 * showDir gets its paths at once from .DIR links or in batches from m_scan; both ways end in
 * listed, which starts showPage. That queues showCellAt, which passes itself on by zero timers
 * until endPage. A page show takes a new m_pageGen and a step carrying an older one stops, so a
 * newer folder or page replaces the old without waiting. The end of a load goes through
 * idleWhenDone, which emits idle and performs a close that closeWhenIdle had to put off.
 */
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
#include <QImageReader>
#include <QTimer>

namespace tonvik {

namespace {

const QString kDirMark = QStringLiteral(".DIR");

bool isDirLink(const QString& path)
{
    return path.right(4).toUpper() == kDirMark;
}

// A preview needs no more than this of a playlist file.
constexpr qint64 kPreviewBytes = 8 * 1024 * 1024;

} // namespace

QString pageText(int page, int maxPage, int total)
{
    return QStringLiteral("Page ") + signedNumberText(page + 1) + QStringLiteral(" of ") +
           signedNumberText(maxPage + 1) + QStringLiteral(".  Total Playlists:") + signedNumberText(total);
}

PlaylistSelector::PlaylistSelector(const SelectorLinks& core, PlaylistSelectorView& v) : m_links(core), m_view(v)
{
    // Names and paths grow together, so an index means the same playlist in both; showDir empties
    // them before it starts a scan.
    connect(&m_scan, &FolderScan::batchReady, this, [this](const QStringList& names, const QStringList& paths) {
        m_scanNames += names;
        m_scanPaths += paths;
    });
}

// Does nothing while a load is running, so callers clear their own flag first. m_closed keeps a
// later call from closing the window twice; idle is emitted even when the window has just been
// closed.
void PlaylistSelector::idleWhenDone()
{
    if (busy())
        return;
    if (m_closing && !m_closed) {
        m_closed = true;
        m_view.closeWindow();
    }
    emit idle();
}

void PlaylistSelector::closeWhenIdle()
{
    m_closing = true;
    idleWhenDone();
}

void PlaylistSelector::restoreOnTop()
{
    m_links.win.onTop(m_links.cfg().winOnTop != 0);
}

void PlaylistSelector::open(const std::function<void()>& showWindow)
{
    // showWindow may run the event loop, so m_opening keeps cancel out until it returns; a close
    // asked for meanwhile is picked up by the m_closing test below.
    m_opening = true;
    m_hoveredCell = kNoCell;
    m_view.setPlaylistName(QStringLiteral("<- Select playlist from left"));
    m_view.setPlayList(m_preview);
    if (showWindow)
        showWindow();
    m_opening = false;
    if (m_closing) {
        idleWhenDone();
        return;
    }
    m_defaultPicture = findNoCase(m_links.dirs.programDir() + QStringLiteral("nocover.bmp"));
    showDir(m_links.cfg().visPlPath.isEmpty() ? m_links.dirs.programDir() : m_links.cfg().visPlPath);
    idleWhenDone();
}

void PlaylistSelector::clearLists()
{
    m_files.clear();
    m_names.clear();
    m_preview.clear();
    m_view.setPlayList(m_preview);
    m_view.setPlaylistName(QStringLiteral("<- Select playlist from left"));
}

void PlaylistSelector::showDir(const QString& folder)
{
    const QString p = addSlash(folder);
    if (!dirExists(p))
        return; // what is shown stays
    // A folder being listed is not wanted any more, nor the page being shown.
    m_scan.cancel();
    ++m_pageGen;
    // With the generation bumped, a queued showCellAt returns before endPage, so the busy cursor
    // that endPage would have taken off is taken off here.
    if (m_showing) {
        m_showing = false;
        m_view.setBusyCursor(false);
    }
    clearLists();
    m_page = 0;
    m_maxPage = 0; // no paging over a folder still being listed

    const QStringList links =
        QDir(p).entryList({QStringLiteral("*") + kDirMark}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (!links.isEmpty()) {
        QStringList paths;
        for (const QString& n : links)
            paths.append(p + n);
        // Links come without names, so m_names is empty while m_files is not.
        listed(p, {}, paths);
        return;
    }
    m_scanNames.clear();
    m_scanPaths.clear();
    // The lambda connected below holds its own folder; left connected, earlier ones would run
    // listed again for folders since abandoned.
    disconnect(&m_scan, &FolderScan::finished, this, nullptr);
    connect(&m_scan, &FolderScan::finished, this, [this, p] { listed(p, m_scanNames, m_scanPaths); });
    m_scan.start(p, QStringLiteral("M3U PLS"), m_links.cfg().friendly(), kCells * 64);
}

void PlaylistSelector::listed(const QString& folder, const QStringList& names, const QStringList& paths)
{
    if (m_closing) {
        idleWhenDone();
        return;
    }
    m_files = paths;
    m_names = names;
    m_page = 0;
    if (m_folderAsDefault)
        m_links.config.set(&Config::visPlPath, folder);
    showPage();
}

// The size is handed to the reader before the read, so the picture comes out at that size with its
// proportions ignored. A file that cannot be decoded gives a null image.
QImage PlaylistSelector::decode(const QString& file, QSize size) const
{
    QImageReader r(file);
    if (size.isValid() && !size.isEmpty())
        r.setScaledSize(size);
    return r.read();
}

void PlaylistSelector::showPage()
{
    const unsigned gen = ++m_pageGen;
    // A page show that replaces another finds m_showing set and does not ask for the busy cursor
    // again, since one endPage ends both.
    if (!m_showing) {
        m_showing = true;
        m_view.setBusyCursor(true);
    }
    m_preview.clear();
    m_view.setPlayList(m_preview);
    m_view.setPlaylistName(QStringLiteral("One moment, loading..."));
    m_decoded.clear();

    // 40 files give last 39 and m_maxPage 2; an empty folder gives last -1, which divides to 0, so
    // it still has one page, of hidden cells.
    const int last = int(m_files.size()) - 1;
    m_maxPage = int16_t(last / kCells);
    m_view.setPageText(pageText(m_page, m_maxPage, last + 1));
    // "One moment" shows before the first picture is decoded.
    QTimer::singleShot(0, this, [this, gen] { showCellAt(0, gen); });
}

void PlaylistSelector::showCellAt(int k, unsigned gen)
{
    if (gen != m_pageGen)
        return; // a newer page show goes on instead
    if (m_closing) {
        endPage();
        return;
    }
    // Of 40 files, cell 7 of page 2 is index 39, the last; cell 8 is index 40 and is hidden.
    const int idx = m_page * kCells + k;
    if (idx < m_files.size()) {
        auto picture = [this, cell = m_view.cellSize()](const QString& file) {
            // Null results are stored too, so a default picture that fails to decode is not tried
            // again for the rest of the page.
            auto it = m_decoded.find(file);
            if (it == m_decoded.end())
                it = m_decoded.insert(file, decode(file, cell));
            return *it;
        };
        const QString b = withoutSuffix(m_files[idx]);
        const QString own = findPicture(b);
        QImage img = own.isEmpty() ? QImage() : picture(own);
        if (img.isNull() && !m_defaultPicture.isEmpty())
            img = picture(m_defaultPicture); // no picture, or one that does not decode
        m_view.showCell(k, img, displayName(b, m_links.cfg().friendly()));
    } else {
        m_view.hideCell(k);
    }
    if (k + 1 < kCells) {
        // The events that came meanwhile run before the next picture.
        QTimer::singleShot(0, this, [this, k, gen] { showCellAt(k + 1, gen); });
        return;
    }
    m_view.setPlaylistName(QStringLiteral("Select playlist..."));
    endPage();
}

void PlaylistSelector::endPage()
{
    // Cleared before idleWhenDone, which would otherwise find the selector busy and neither emit
    // idle nor close.
    m_showing = false;
    m_decoded.clear();
    m_view.setBusyCursor(false);
    idleWhenDone();
}

void PlaylistSelector::selectCell(int k)
{
    const int idx = k + m_page * kCells;
    // k is tested as well as idx: on page 1 a k of -1 would give index 15, a file of page 0.
    if (k < 0 || k >= kCells || idx >= m_files.size())
        return;
    m_preview.clear();
    const QString s = m_files[idx];
    m_view.setPlaylistName(displayName(getFileName(s), m_links.cfg().friendly()));
    m_selected = s;
    if (isDirLink(s)) {
        m_preview.append(QStringLiteral("This is a directory. Double-click to enter!"));
    } else {
        QString text;
        if (!readTextFile(s, text, kPreviewBytes)) {
            m_preview.append(QStringLiteral("Unable to read playlist!"));
        } else {
            for (const QString& line : splitLines(text))
                m_preview.append(getFileName(fromWindowsPath(line)));
        }
    }
    m_view.setPlayList(m_preview);
}

// An exact match wins, then the first match in name order whatever its case. With none, dir comes
// back unchanged and showDir, finding no such folder, leaves the view as it is.
QString PlaylistSelector::findFolderNoCase(const QString& dir)
{
    if (dirExists(dir))
        return dir;
    const QString parent = getDir(dir);
    const QString want = getFileName(dir);
    const QStringList dirs =
        QDir(parent.isEmpty() ? QStringLiteral(".") : parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& d : dirs)
        if (d.compare(want, Qt::CaseInsensitive) == 0)
            return parent + d;
    return dir;
}

void PlaylistSelector::loadSelected()
{
    if (m_selected.isEmpty())
        return; // nothing chosen: the main playlist stays
    if (!isDirLink(m_selected)) {
        if (!fileExists(m_selected)) {
            // Gone since the folder was listed: keep the main playlist.
            m_preview = {QStringLiteral("Unable to read playlist!")};
            m_view.setPlayList(m_preview);
            return;
        }
        m_links.playlist.clear();
        m_links.playlist.read(m_selected);
        // A broken first entry is passed over, as the automatic advance does.
        m_links.playback.playFirstPlayable(false);
        restoreOnTop();
        closeWhenIdle();
        return;
    }
    const QString d = m_selected.left(m_selected.size() - 4);
    if (!d.isEmpty())
        showDir(findFolderNoCase(d));
}

void PlaylistSelector::pageDown()
{
    if (m_page < m_maxPage) {
        ++m_page;
        showPage();
    }
}

void PlaylistSelector::pageUp()
{
    if (m_page > 0) {
        --m_page;
        showPage();
    }
}

void PlaylistSelector::selectDir()
{
    const QString d = m_links.dialogs.browseDir(QStringLiteral("Select directory containing media files:"));
    if (!d.isEmpty())
        showDir(d);
}

void PlaylistSelector::cancel()
{
    if (busy())
        return;
    restoreOnTop();
    closeWhenIdle();
}

void PlaylistSelector::hover(int k)
{
    if (k == m_hoveredCell)
        return;
    if (m_hoveredCell != kNoCell)
        m_view.setCellBorder(m_hoveredCell, false);
    if (k != kNoCell)
        m_view.setCellBorder(k, true);
    m_hoveredCell = k;
}

} // namespace tonvik
