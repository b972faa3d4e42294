#include "app/Windows.h"

#include "app/Player.h"
#include "platform/WindowSystem.h"
#include "app/Settings.h"
#include "app/MainWindow.h"
#include "common/Placement.h"
#include "cover/CoverArt.h"
#include "cover/NowPlayingWindow.h"
#include "mediainfo/TrackInfoWindow.h"
#include "playback/TagSave.h"
#include "prefs/PreferencesDialog.h"
#include "selector/PlaylistSelectorWindow.h"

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

// Opens a window next to the main window, on its screen and wholly visible,
// instead of wherever the window manager puts new windows.
void placeBesideMain(QWidget& w)
{
    QWidget* main = mainWindow();
    if (!main || !main->screen())
        return;
    if (!w.testAttribute(Qt::WA_Resized))
        w.adjustSize();
    // The window manager's frame is not known before the first show: allow
    // for a usual border and title bar.
    const QSize frame = w.size() + QSize(2 * 6, 32 + 6);
    w.move(PlaceBeside(main->frameGeometry(), frame, main->screen()->availableGeometry()));
}

} // namespace

PreferencesLinks makePreferencesLinks(Player& c)
{
    return {c.cfg, c.twips, c.win, *c.svc.dialogs, *c.svc.screen, c.scheduler, c.skin, c.face};
}

TrackInfoWindow::Links MakeInfoLinks(Player& c)
{
    TrackInfoWindow::Links links;
    links.songPath = [&c] { return c.playback.state().SongPath; };
    links.save = [&c](const TagBoxes& b) { return SaveIDTag(b, c.playback, c.mediainfo, *c.svc.dialogs); };
    return links;
}

SelectorLinks MakeSelectorLinks(Player& c)
{
    return {c.cfg, c.twips, c.win, *c.svc.dialogs, c.playlist, c.playback};
}

Windows::Windows(Player& core) : c(core)
{
    c.win.showInfo = [this] { ShowInfo(); };
    c.win.showPrefs = [this] { ShowPrefs(); };
    c.win.showVisSelect = [this] { ShowVisSelect(); };
    connect(&c.cover, &CoverArt::nowPlayingChanged, this, &Windows::syncAlbum);
}

Windows::~Windows()
{
    c.win.showInfo = nullptr;
    c.win.showPrefs = nullptr;
    c.win.showVisSelect = nullptr;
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

void Windows::ShowPrefs()
{
    if (m_prefs) {
        // Open already, perhaps minimised: brought back in front.
        m_prefs->setWindowState(m_prefs->windowState() & ~Qt::WindowMinimized);
        m_prefs->show();
        m_prefs->raise();
        m_prefs->activateWindow();
        return;
    }
    if (c.win.prefsVisible)
        return;
    // Owned by the main window, so it stays in front of it and off the task bar.
    m_prefs = new PreferencesDialog(makePreferencesLinks(c), mainWindow());
    m_prefs->exec();
    delete m_prefs.data(); // the next use loads it again from the settings
    // What was changed there survives a crash or a power cut from now on.
    SaveSettings(c);
    SaveStoreNow(c);
}

void Windows::ShowInfo()
{
    if (m_info) {
        m_info->show();
        m_info->raise();
        m_info->activateWindow();
        return;
    }
    m_info = new TrackInfoWindow(c.mediainfo, c.twips.X, MakeInfoLinks(c));
    m_info->setAttribute(Qt::WA_DeleteOnClose);
    placeBesideMain(*m_info);
    m_info->show();
    m_info->GetInfo();
}

void Windows::ShowVisSelect()
{
    if (m_vis) {
        m_vis->raise();
        m_vis->activateWindow();
        return;
    }
    m_vis = new PlaylistSelectorWindow(MakeSelectorLinks(c));
    m_vis->setAttribute(Qt::WA_DeleteOnClose);
    m_vis->winId();
    if (QWindow* w = m_vis->windowHandle())
        c.svc.windows->skipTaskbar(*w);
    m_vis->Open();
}

void Windows::syncAlbum()
{
    CoverArt& cover = c.cover;
    if (!cover.nowPlayingLoaded)
        return; // closed by the user: it is on its way out
    if (!m_album) {
        m_album = new NowPlayingWindow(c.twips.X, c.twips.Y);
        m_album->setAttribute(Qt::WA_DeleteOnClose);
        m_album->onClosed = [this] {
            m_album.clear(); // deleted later; the next use makes a new one
            c.cover.AlbumClosed();
        };
        placeBesideMain(*m_album);
    }
    m_album->setPicture(cover.nowPlaying);
    m_album->setVisible(cover.nowPlayingVisible);
}

} // namespace tonvik
