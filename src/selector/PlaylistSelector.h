#pragma once
// The Visual Playlist Selector without its window: the folder listing, the
// pages of sixteen pictures, the preview of the selected playlist and the load
// into the main window. The window shows what this asks through PlaylistSelectorView.
// A folder is listed on a worker thread and a page's pictures are decoded one
// cell at a time from the event loop, so the window stays live throughout.
#include "common/ConfigOwner.h"
#include "common/FolderScan.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace tonvik {
struct Twips;
class WindowHooks;
class Dialogs;
class ProgramDirs;
class Playback;
class PlaylistOps;

// What the selector works on.
struct SelectorLinks {
    ConfigOwner& config;
    const ProgramDirs& dirs;
    const Twips& twips;
    WindowHooks& win;
    Dialogs& dialogs;
    PlaylistOps& playlist;
    Playback& playback;
    const Config& cfg() const { return config.values(); }
};

// What the selector asks of its window.
class PlaylistSelectorView {
public:
    virtual ~PlaylistSelectorView() = default;
    // The size a cell's picture is drawn at; pictures are decoded to it.
    virtual QSize cellSize() const = 0;
    // Cell k (0..15) shows the picture (a null image: an empty cell) with a tip.
    virtual void showCell(int k, const QImage& picture, const QString& tip) = 0;
    virtual void hideCell(int k) = 0;
    virtual void setCellBorder(int k, bool on) = 0;
    virtual void setPageText(const QString& text) = 0;
    virtual void setPlaylistName(const QString& text) = 0;
    virtual void setPlayList(const QStringList& lines) = 0;
    virtual void setBusyCursor(bool on) = 0;
    virtual void closeWindow() = 0;
};

class PlaylistSelector : public QObject {
    Q_OBJECT
public:
    static constexpr int kCells = 16;
    static constexpr int kNoCell = -1;

    PlaylistSelector(const SelectorLinks& c, PlaylistSelectorView& view);

    // Busy from here until the start folder is shown; `showWindow` shows and
    // lays out the window.
    void open(const std::function<void()>& showWindow);
    // Lists the folder's playlists (its .DIR links alone when it has any) and
    // shows the first page; a folder shown meanwhile wins.
    void showDir(const QString& folder);
    // Shows page page(), a cell at a time; a page shown meanwhile wins.
    void showPage();
    void selectCell(int k);
    void loadSelected();
    void clearLists();

    void pageDown();
    void pageUp();
    void selectDir();
    // "&Cancel" and Escape; refused while a folder or a page loads.
    void cancel();
    bool canClose() const { return !busy(); }
    // The mouse over picture k, or over the window's background (kNoCell).
    void hover(int k);
    int hoveredCell() const { return m_hoveredCell; }

    // The page shown (0-based) and the last one.
    int16_t page() const { return m_page; }
    void setPage(int16_t page) { m_page = page; }
    int16_t maxPage() const { return m_maxPage; }
    // A folder or a page is loading.
    bool busy() const { return m_opening || m_scan.running() || m_showing; }
    // The playlists listed: their files, and their names beside.
    const QStringList& files() const { return m_files; }
    const QStringList& names() const { return m_names; }
    // The playlist (or .DIR link) whose picture was clicked last.
    const QString& selected() const { return m_selected; }
    // The program folder's nocover.bmp, for playlists without a picture of their own.
    const QString& defaultPicture() const { return m_defaultPicture; }
    // "Set as Default" is ticked: every folder listed becomes the start folder.
    void setFolderAsDefault(bool on) { m_folderAsDefault = on; }

signals:
    void idle(); // the folder and its page are shown

private:
    void listed(const QString& folder, const QStringList& names, const QStringList& paths);
    void showCellAt(int k, unsigned gen);
    void endPage();
    void idleWhenDone();
    void closeWhenIdle();
    void restoreOnTop();
    QImage decode(const QString& file, QSize size) const;
    static QString findFolderNoCase(const QString& dir);

    SelectorLinks m_links;
    PlaylistSelectorView& m_view;
    FolderScan m_scan;
    QStringList m_scanNames, m_scanPaths; // what the listing found so far
    QHash<QString, QImage> m_decoded;     // the page's pictures; the default one repeats
    unsigned m_pageGen = 0;               // bumped by every page show
    bool m_opening = false;               // the window is being shown
    bool m_showing = false;               // a page's cells are being shown
    bool m_closing = false;               // closes as soon as no load is running
    bool m_closed = false;
    int16_t m_page = 0;
    int16_t m_maxPage = 0;
    int m_hoveredCell = kNoCell;
    bool m_folderAsDefault = false;
    QString m_selected;
    QString m_defaultPicture;
    QStringList m_files;
    QStringList m_names;
    QStringList m_preview{QStringLiteral("*")}; // the lines of the selected playlist
};

// "Page  1 of  3.  Total Playlists: 40"
QString pageText(int page, int maxPage, int total);

} // namespace tonvik
