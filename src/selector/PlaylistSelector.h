#pragma once
// The Visual Playlist Selector without its window: the folder listing, the
// pages of sixteen pictures, the preview of the selected playlist and the load
// into the main window. The window shows what this asks through PlaylistSelectorView.
#include "common/ConfigOwner.h"

#include <QImage>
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
    virtual void setPName(const QString& text) = 0;
    virtual void setPlayList(const QStringList& lines) = 0;
    virtual void setBusyCursor(bool on) = 0;
    virtual void letEventsRun() = 0;
    virtual void closeWindow() = 0;
};

class PlaylistSelector {
public:
    static constexpr int kCells = 16;
    static constexpr int kNoPic = -1;

    PlaylistSelector(const SelectorLinks& c, PlaylistSelectorView& view);

    // Busy from here until the start folder is shown; `showWindow` shows and
    // lays out the window (it may let events run).
    void open(const std::function<void()>& showWindow);
    void showDir(const QString& folder);
    void showPage();
    void selectPic(int k);
    void loadSelected();
    void clearLists();

    void pageDown();
    void pageUp();
    void selectDir();
    // "&Cancel" and Escape; refused while a folder or a page loads.
    void cancel();
    bool canClose() const { return !m_busy; }
    // The mouse over picture k, or over the window's background (NoPic).
    void hover(int k);

    // The page shown (0-based) and the last one.
    int16_t page() const { return m_page; }
    void setPage(int16_t page) { m_page = page; }
    int16_t maxPage() const { return m_maxPage; }
    // A folder or a page is loading.
    bool busy() const { return m_busy; }
    // The playlists' names, beside FileList.
    const QStringList& names() const { return m_names; }

    QString selName;
    QString defPic;
    int lastPic = kNoPic;
    bool setDef = false; // "Set as Default" is ticked

    QStringList fileList;
    QStringList playList{QStringLiteral("*")};

private:
    // Busy for the whole of the outermost load, however the loads nest
    // through the events they let run.
    struct BusyScope {
        explicit BusyScope(PlaylistSelector& v);
        ~BusyScope();
        PlaylistSelector& v;
    };
    void idle();
    void closeWhenIdle();
    void restoreOnTop();
    QImage decode(const QString& file, QSize size) const;
    static QString findFolderNoCase(const QString& dir);

    SelectorLinks m_links;
    PlaylistSelectorView& m_view;
    int m_depth = 0;        // nested loads running
    unsigned m_pageGen = 0; // bumped by every page show
    unsigned m_dirGen = 0;  // bumped by every folder listing
    bool m_closing = false; // closes as soon as no load is running
    int16_t m_page = 0;
    int16_t m_maxPage = 0;
    bool m_busy = false;
    QStringList m_names;
};

// "Page  1 of  3.  Total Playlists: 40"
QString pageText(int page, int maxPage, int total);

} // namespace tonvik
