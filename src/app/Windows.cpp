#include "app/Windows.h"

#include "app/Lifecycle.h"
#include "common/Twips.h"
#include "common/WindowHooks.h"
#include "playback/Playback.h"
#include "platform/WindowSystem.h"
#include "app/MainWindow.h"
#include "common/Placement.h"
#include "cover/CoverArt.h"
#include "windows/NowPlayingWindow.h"
#include "windows/TrackInfoWindow.h"
#include "playback/TagSave.h"
#include "playlist/PlaylistOps.h"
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
    // Track Info and Now Playing both open beside the player: the second
    // takes another side rather than covering the first.
    QList<QRect> taken;
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != main && other != &w && other->isVisible() && !other->isFullScreen() && !other->isMaximized() &&
            other->windowType() == Qt::Window)
            taken << other->frameGeometry();
    w.move(placeBeside(main->frameGeometry(), frame, main->screen()->availableGeometry(), taken));
}

} // namespace

TrackInfoWindow::Links makeInfoLinks(Playback& playback, MediaInfo& mediainfo, Dialogs& dialogs, PlaylistOps& ops)
{
    TrackInfoWindow::Links links;
    links.songPath = [&playback] { return playback.state().songPath; };
    links.save = [&playback, &mediainfo, &dialogs, &ops](const TagSaveRequest& r,
                                                         std::function<void(const SaveOutcome&)> done) {
        const QString file = r.boxes.fileName;
        saveIdTag(r, playback, mediainfo, dialogs, [&ops, file, done = std::move(done)](const SaveOutcome& o) {
            // What the list sorts by and saves follows the file's new tags.
            if (o.result == TagWrite::Updated || o.result == TagWrite::Added)
                ops.tagsChanged(file);
            if (done)
                done(o);
        });
    };
    return links;
}

Windows::Windows(const Parts& parts) : m_parts(parts)
{
    connect(&m_parts.win, &WindowHooks::trackInfoRequested, this, &Windows::showInfo);
    connect(&m_parts.win, &WindowHooks::preferencesRequested, this, &Windows::showPrefs);
    connect(&m_parts.win, &WindowHooks::selectorRequested, this, &Windows::showPlaylistSelector);
    connect(&m_parts.cover, &CoverArt::nowPlayingChanged, this, &Windows::syncAlbum);
}

Windows::~Windows()
{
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
    if (m_parts.win.prefsVisible)
        return;
    // Owned by the main window, so it stays in front of it and off the task bar.
    m_prefs = new PreferencesDialog(m_parts.preferences, mainWindow());
    m_prefs->exec();
    delete m_prefs.data(); // the next use loads it again from the settings
    // What was changed there survives a crash or a power cut from now on.
    m_parts.lifecycle.saveSettingsNow();
}

void Windows::showInfo()
{
    if (m_info) {
        m_info->show();
        m_info->raise();
        m_info->activateWindow();
        return;
    }
    m_info = new TrackInfoWindow(m_parts.mediainfo, m_parts.twips.measuredX, m_parts.info);
    m_info->setAttribute(Qt::WA_DeleteOnClose);
    placeBesideMain(*m_info, m_parts.windowSystem);
    m_info->show();
    m_info->getInfo();
}

void Windows::showPlaylistSelector()
{
    if (m_vis) {
        m_vis->raise();
        m_vis->activateWindow();
        return;
    }
    m_vis = new PlaylistSelectorWindow(m_parts.selector);
    m_vis->setAttribute(Qt::WA_DeleteOnClose);
    m_vis->winId();
    transientOfMain(*m_vis, m_parts.windowSystem);
    if (QWindow* w = m_vis->windowHandle())
        m_parts.windowSystem.skipTaskbar(*w);
    m_vis->open();
}

void Windows::syncAlbum()
{
    CoverArt& cover = m_parts.cover;
    if (!cover.nowPlayingLoaded)
        return; // closed by the user: it is on its way out
    if (!m_album) {
        m_album = new NowPlayingWindow(m_parts.twips.measuredX, m_parts.twips.measuredY);
        m_album->setAttribute(Qt::WA_DeleteOnClose);
        m_album->onClosed = [this] {
            m_album.clear(); // deleted later; the next use makes a new one
            m_parts.cover.albumClosed();
        };
        placeBesideMain(*m_album, m_parts.windowSystem);
    }
    m_album->setPicture(cover.nowPlaying);
    m_album->setVisible(cover.nowPlayingVisible);
}

} // namespace tonvik
