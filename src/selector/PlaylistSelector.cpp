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

PlaylistSelector::PlaylistSelector(const SelectorLinks& core, PlaylistSelectorView& v) : m_links(core), m_view(v) {}

void PlaylistSelector::idle()
{
    m_busy = false;
    if (m_closing)
        m_view.closeWindow();
}

void PlaylistSelector::closeWhenIdle()
{
    m_closing = true;
    if (m_depth == 0)
        idle();
}

void PlaylistSelector::restoreOnTop()
{
    m_links.win.onTop(m_links.cfg().winOnTop != 0);
}

void PlaylistSelector::open(const std::function<void()>& showWindow)
{
    BusyScope busy(*this);
    lastPic = kNoPic;
    m_view.setPName(QStringLiteral("<- Select playlist from left"));
    m_view.setPlayList(playList);
    if (showWindow)
        showWindow();
    if (m_closing)
        return;
    defPic = findNoCase(m_links.dirs.programDir() + QStringLiteral("nocover.bmp"));
    showDir(m_links.cfg().visPlPath.isEmpty() ? m_links.dirs.programDir() : m_links.cfg().visPlPath);
}

void PlaylistSelector::clearLists()
{
    fileList.clear();
    m_names.clear();
    playList.clear();
    m_view.setPlayList(playList);
    m_view.setPName(QStringLiteral("<- Select playlist from left"));
}

void PlaylistSelector::showDir(const QString& folder)
{
    BusyScope busy(*this);
    const QString p = addSlash(folder);
    if (!dirExists(p))
        return; // what is shown stays
    const unsigned gen = ++m_dirGen;
    clearLists();
    m_page = 0;
    m_maxPage = 0; // no paging over a folder still being listed

    QStringList names, paths;
    const QStringList links =
        QDir(p).entryList({QStringLiteral("*") + kDirMark}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (!links.isEmpty()) {
        for (const QString& n : links)
            paths.append(p + n);
    } else {
        // Events run during the scan; a folder shown meanwhile wins.
        scanDir(p, names, paths, QStringLiteral("M3U PLS"), m_links.cfg().friendly(),
                [this] { m_view.letEventsRun(); });
        if (gen != m_dirGen || m_closing)
            return;
    }
    fileList = paths;
    m_names = names;
    m_page = 0;
    showPage();
    if (gen != m_dirGen)
        return;
    if (setDef)
        m_links.config.set(&Config::visPlPath, p);
}

QImage PlaylistSelector::decode(const QString& file, QSize size) const
{
    QImageReader r(file);
    if (size.isValid() && !size.isEmpty())
        r.setScaledSize(size);
    return r.read();
}

void PlaylistSelector::showPage()
{
    BusyScope busy(*this);
    const unsigned gen = ++m_pageGen;
    auto stale = [&] { return gen != m_pageGen || m_closing; };
    m_view.setBusyCursor(true);
    playList.clear();
    m_view.setPlayList(playList);
    m_view.setPName(QStringLiteral("One moment, loading..."));
    m_view.letEventsRun();
    if (stale()) {
        m_view.setBusyCursor(false);
        return;
    }

    const int first = m_page * kCells;
    const int last = int(fileList.size()) - 1;
    m_maxPage = int16_t(last / kCells);
    m_view.setPageText(pageText(m_page, m_maxPage, last + 1));

    const QSize cell = m_view.cellSize();
    QHash<QString, QImage> decoded; // the default picture repeats on a page
    auto picture = [&](const QString& file) {
        auto it = decoded.find(file);
        if (it == decoded.end())
            it = decoded.insert(file, decode(file, cell));
        return *it;
    };
    for (int k = 0; k < kCells; ++k) {
        const int idx = first + k;
        if (idx < fileList.size()) {
            const QString b = stripExt(fileList[idx]);
            const QString own = findPicture(b);
            QImage img = own.isEmpty() ? QImage() : picture(own);
            if (img.isNull() && !defPic.isEmpty())
                img = picture(defPic); // no picture, or one that does not decode
            m_view.showCell(k, img, displayName(b, m_links.cfg().friendly()));
        } else {
            m_view.hideCell(k);
        }
        m_view.letEventsRun();
        if (stale()) {
            m_view.setBusyCursor(false);
            return;
        }
    }
    m_view.setBusyCursor(false);
    m_view.setPName(QStringLiteral("Select playlist..."));
}

void PlaylistSelector::selectPic(int k)
{
    const int idx = k + m_page * kCells;
    if (k < 0 || k >= kCells || idx >= fileList.size())
        return;
    playList.clear();
    const QString s = fileList[idx];
    m_view.setPName(displayName(getFileName(s), m_links.cfg().friendly()));
    selName = s;
    if (isDirLink(s)) {
        playList.append(QStringLiteral("This is a directory. Double-click to enter!"));
    } else {
        QString text;
        if (!readTextFile(s, text, kPreviewBytes)) {
            playList.append(QStringLiteral("Unable to read playlist!"));
        } else {
            for (const QString& line : splitLines(text))
                playList.append(getFileName(fromWindowsPath(line)));
        }
    }
    m_view.setPlayList(playList);
}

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
    if (selName.isEmpty())
        return; // nothing chosen: the main playlist stays
    if (!isDirLink(selName)) {
        if (!fileExists(selName)) {
            // Gone since the folder was listed: keep the main playlist.
            playList = {QStringLiteral("Unable to read playlist!")};
            m_view.setPlayList(playList);
            return;
        }
        m_links.playlist.clear();
        m_links.playlist.read(selName);
        // The start may wait for a stream with events running, and this window
        // may be closed and freed meanwhile: it runs from the event loop.
        QTimer::singleShot(0, &m_links.playback, [&p = m_links.playback] { p.play(); });
        restoreOnTop();
        closeWhenIdle();
        return;
    }
    const QString d = selName.left(selName.size() - 4);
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
    if (m_busy)
        return;
    restoreOnTop();
    closeWhenIdle();
}

void PlaylistSelector::hover(int k)
{
    if (k == lastPic)
        return;
    if (lastPic != kNoPic)
        m_view.setCellBorder(lastPic, false);
    if (k != kNoPic)
        m_view.setCellBorder(k, true);
    lastPic = k;
}

} // namespace tonvik
