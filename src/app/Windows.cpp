#include "app/Windows.h"

#include "app/Player.h"
#include "platform/WindowSystem.h"
#include "app/Settings.h"
#include "app/MainWindow.h"
#include "common/Placement.h"
#include "cover/CoverArt.h"
#include "windows/NowPlayingWindow.h"
#include "windows/TrackInfoWindow.h"
#include "playback/TagSave.h"
#include "windows/PreferencesDialog.h"
#include "windows/PlaylistSelectorWindow.h"

#include <QApplication>
#include <QWindow>
#include <QScreen>

namespace tonvik {

namespace {

QWidget* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<MainWindow*>(w))
            return w;
    return nullptr;
}

// Where the desktop places the windows (Wayland) a window opens as a
// transient of the main window: the compositor puts it beside it and keeps
// it in front. True when it did so.
bool transientOfMain(QWidget& w, const WindowSystem& windows)
{
    QWidget* main = mainWindow();
    if (!main || !windows.desktopPlaces())
        return false;
    w.winId();
    if (QWindow* h = w.windowHandle())
        h->setTransientParent(main->windowHandle());
    return true;
}

// Opens a window next to the main window, on its screen and wholly visible,
// instead of wherever the window manager puts new windows.
void placeBesideMain(QWidget& w, const WindowSystem& windows)
{
    QWidget* main = mainWindow();
    if (!main || !main->screen() || transientOfMain(w, windows))
        return;
    if (!w.testAttribute(Qt::WA_Resized))
        w.adjustSize();
    // The window manager's frame is not known before the first show: allow
    // for a usual border and title bar.
    const QSize frame = w.size() + QSize(2 * 6, 32 + 6);
    w.move(placeBeside(main->frameGeometry(), frame, main->screen()->availableGeometry()));
}

} // namespace

PreferencesLinks makePreferencesLinks(Player& c)
{
    return {c.cfg,          c.twips,       c.win,
            *c.svc.dialogs, *c.svc.screen, c.scheduler,
            c.skin,         c.face,        c.svc.windows->desktopPlaces()};
}

TrackInfoWindow::Links makeInfoLinks(Player& c)
{
    TrackInfoWindow::Links links;
    links.songPath = [&c] { return c.playback.state().songPath; };
    links.save = [&c](const TagSaveRequest& r, std::function<void(const SaveOutcome&)> done) {
        saveIdTag(r, c.playback, c.mediainfo, *c.svc.dialogs, std::move(done));
    };
    return links;
}

SelectorLinks makeSelectorLinks(Player& c)
{
    return {c.cfg, c.twips, c.win, *c.svc.dialogs, c.playlist, c.playback};
}

Windows::Windows(Player& core) : m_player(core)
{
    m_player.win.showInfo = [this] { showInfo(); };
    m_player.win.showPrefs = [this] { showPrefs(); };
    m_player.win.showVisSelect = [this] { showVisSelect(); };
    connect(&m_player.cover, &CoverArt::nowPlayingChanged, this, &Windows::syncAlbum);
}

Windows::~Windows()
{
    m_player.win.showInfo = nullptr;
    m_player.win.showPrefs = nullptr;
    m_player.win.showVisSelect = nullptr;
    delete m_prefs.data();
    delete m_vis.data();
    delete m_info.data();
    delete m_album.data();
}

TrackInfoWindow* Windows::info() const
{
    return m_info.data();
}
NowPlayingWindow* Windows::album() const
{
    return m_album.data();
}
PlaylistSelectorWindow* Windows::visSelect() const
{
    return m_vis.data();
}
PreferencesDialog* Windows::prefs() const
{
    return m_prefs.data();
}

void Windows::showPrefs()
{
    if (m_prefs) {
        // Open already, perhaps minimised: brought back in front.
        m_prefs->setWindowState(m_prefs->windowState() & ~Qt::WindowMinimized);
        m_prefs->show();
        m_prefs->raise();
        m_prefs->activateWindow();
        return;
    }
    if (m_player.win.prefsVisible)
        return;
    // Owned by the main window, so it stays in front of it and off the task bar.
    m_prefs = new PreferencesDialog(makePreferencesLinks(m_player), mainWindow());
    m_prefs->exec();
    delete m_prefs.data(); // the next use loads it again from the settings
    // What was changed there survives a crash or a power cut from now on.
    saveSettings(m_player);
    saveStoreNow(m_player);
}

void Windows::showInfo()
{
    if (m_info) {
        m_info->show();
        m_info->raise();
        m_info->activateWindow();
        return;
    }
    m_info = new TrackInfoWindow(m_player.mediainfo, m_player.twips.measuredX, makeInfoLinks(m_player));
    m_info->setAttribute(Qt::WA_DeleteOnClose);
    placeBesideMain(*m_info, *m_player.svc.windows);
    m_info->show();
    m_info->getInfo();
}

void Windows::showVisSelect()
{
    if (m_vis) {
        m_vis->raise();
        m_vis->activateWindow();
        return;
    }
    m_vis = new PlaylistSelectorWindow(makeSelectorLinks(m_player));
    m_vis->setAttribute(Qt::WA_DeleteOnClose);
    m_vis->winId();
    transientOfMain(*m_vis, *m_player.svc.windows);
    if (QWindow* w = m_vis->windowHandle())
        m_player.svc.windows->skipTaskbar(*w);
    m_vis->open();
}

void Windows::syncAlbum()
{
    CoverArt& cover = m_player.cover;
    if (!cover.nowPlayingLoaded)
        return; // closed by the user: it is on its way out
    if (!m_album) {
        m_album = new NowPlayingWindow(m_player.twips.measuredX, m_player.twips.measuredY);
        m_album->setAttribute(Qt::WA_DeleteOnClose);
        m_album->onClosed = [this] {
            m_album.clear(); // deleted later; the next use makes a new one
            m_player.cover.albumClosed();
        };
        placeBesideMain(*m_album, *m_player.svc.windows);
    }
    m_album->setPicture(cover.nowPlaying);
    m_album->setVisible(cover.nowPlayingVisible);
}

} // namespace tonvik
