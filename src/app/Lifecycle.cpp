#include "app/Lifecycle.h"

#include "app/Commands.h"
#include "app/Player.h"
#include "app/Settings.h"
#include "app/VolumeSettings.h"
#include "common/Paths.h"
#include "common/ProgramDirs.h"
#include "common/NumberText.h"
#include "platform/Dialogs.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/Tray.h"
#include "playlist/TrackNumber.h"
#include "prefs/TrayMenu.h"

#include <QDir>
#include <QTime>

namespace tonvik {

QString commandLinePath(const QStringList& args, const QString& cwd)
{
    QString arg = args.join(u' ');
    if (arg.isEmpty() || isInternetAddress(arg) || isAbsolutePath(arg) || cwd.isEmpty())
        return arg;
    return QDir::cleanPath(addSlash(cwd) + arg);
}

void Lifecycle::readTwips()
{
    m_player.twips.measuredX = int16_t(m_player.svc.screen->twipsPerPixelX());
    m_player.twips.measuredY = int16_t(m_player.svc.screen->twipsPerPixelY());
}

void Lifecycle::startUp(const QString& argText, bool hasArg)
{
    startUp(hasArg ? QStringList{argText} : QStringList());
}

void Lifecycle::startUp(const QStringList& paths, bool enqueue)
{
    m_starting = true;
    struct Done {
        Lifecycle& l;
        ~Done()
        {
            l.m_starting = false;
            if (l.m_quitAsked)
                l.requestQuit();
        }
    } done{*this};
    readTwips();
    m_player.face.labels[1].rightAlign = true;
    loadSettings(m_player);

    m_player.playback.resetModes();
    m_player.text.scrollFrom(1);

    if (!m_player.cfg.skin.isEmpty() && !fileExists(m_player.cfg.skin)) {
        m_player.svc.dialogs->message(QStringLiteral("Previously selected skin not found (") + m_player.cfg.skin +
                                      QStringLiteral(")! Using default"));
        m_player.cfg.skin.clear();
    }
    if (m_player.cfg.skin.isEmpty()) {
        QString def = findNoCase(programDir() + QStringLiteral("default.skin"));
        m_player.cfg.skin = def.isEmpty() ? programDir() + QStringLiteral("default.skin") : def;
    }
    if (m_player.win.setMainVisible)
        m_player.win.setMainVisible(true);

    loadVolume(m_player); // the player's own level, not a device's
    m_player.playback.adoptLevels();
    m_player.playback.seedShuffle(uint32_t(QTime::currentTime().msecsSinceStartOfDay()));

    m_player.binder.clearInf();
    m_player.skin.loadSkin(m_player.cfg.skin, true);
    m_player.scheduler.loadAutoList();
    m_player.scheduler.makeDayStr();
    if (m_player.cfg.startMin == 1)
        m_player.hideMain();
    // The tray and the first track wait for the window's first picture.
    m_player.win.whenPainted([this] {
        if (!m_down)
            loadTrayIcon();
    });

    const bool fromCommandLine = !paths.isEmpty() && !enqueue;
    if (fromCommandLine) {
        addCommandLine(paths);
        afterAdding(m_player, [this] { m_player.playback.selectTrack(1); });
    } else if (m_player.cfg.startMd == 1) {
        restoreLastPlaylist();
    } else if (m_player.cfg.startMd == 2) {
        m_player.playlist.setAdd(m_player.cfg.startFile, m_player.cfg.startFile,
                                 displayName(m_player.cfg.startFile, m_player.cfg.friendly()));
        m_player.playlist.add();
    }
    if (enqueue)
        addCommandLine(paths);
    m_player.playback.startMonitor();
    if (m_player.cfg.autoPlay == 1 && !enqueue)
        m_player.win.whenPainted([this] {
            if (!m_down)
                afterAdding(m_player, [this] {
                    if (!m_down)
                        m_player.playback.play();
                });
        });
}

void Lifecycle::addCommandLine(const QStringList& paths)
{
    for (const QString& p : paths) {
        m_player.playlist.setAdd(p, QStringLiteral("Commandline"), displayName(p, m_player.cfg.friendly()));
        m_player.playlist.add();
    }
}

void Lifecycle::restoreLastPlaylist()
{
    QString saved = writableFile(QStringLiteral("playlist.m3u"));
    if (!fileExists(saved))
        return;
    m_player.playlist.read(saved);
    m_player.playback.selectTrack(roundToInt16(leadingNumber(m_player.svc.settings->read(
        kSettingsApp, kSettingsSection, QStringLiteral("LastTrack"), QStringLiteral("0")))));
    m_player.cfg.lastTrack = m_player.playback.state().current;
    // The track display shows the entry that Play will start, not the 1 of
    // the skin load before the list was read.
    const int16_t shown = entryToPlay(m_player.playback.state().current, m_player.pl.count());
    if (shown > 0)
        m_player.binder.showTrackNumber(shown);
    m_player.cfg.lastCover =
        m_player.svc.settings->read(kSettingsApp, kSettingsSection, QStringLiteral("LastCover"), QString());
    if (!m_player.cfg.lastCover.isEmpty()) {
        m_player.cover.loadCover(m_player.cfg.lastCover);
        m_player.cover.setPlCover(m_player.cfg.lastCover);
    }
}

void Lifecycle::loadTrayIcon()
{
    m_player.svc.tray->onDoubleClick = [this] { bringBack(); };
    m_player.svc.tray->add(QStringLiteral("Tonvik Pro"), trayMenuEntries());
}

void Lifecycle::shutDown()
{
    if (m_down)
        return;
    m_down = true;
    m_player.playlist.dropAdds();
    m_player.playback.dropDeferred();
    m_player.scheduler.finishFade(); // a fade cut short must not leave the volume faded
    m_player.scheduler.endAlarm();   // nor the desktop raised for an alarm
    m_player.playback.releaseEngine();
    // Each file is replaced only when written whole; what failed is told in
    // one message, since the program is about to end.
    QStringList unsaved;
    QString why;
    saveSettings(m_player);
    saveVolume(m_player);
    if (!m_player.scheduler.saveAutoList(&why))
        unsaved.append(why);
    saveLastState(m_player);
    if (!m_player.svc.settings->save(&why))
        unsaved.append(why);
    if (!m_player.playlist.write(writableFile(QStringLiteral("playlist.m3u")), &why, FileAccess::OwnerOnly))
        unsaved.append(why);
    if (!unsaved.isEmpty())
        m_player.svc.dialogs->message(
            QStringLiteral("These files could not be saved; they were left as they were:\n\n") + unsaved.join(u'\n'));
    m_player.svc.tray->remove();
    m_player.playback.stopMonitor();
    m_player.scheduler.stopClock();
}

void Lifecycle::requestQuit()
{
    // Shutting down inside start-up would save half-built state, and after a
    // message box's OK the request would be forgotten: it waits for the end.
    if (m_starting) {
        m_quitAsked = true;
        return;
    }
    m_quitAsked = false;
    if (m_player.playback.defer([this] { requestQuit(); }))
        return;
    if (m_player.win.closeMain)
        m_player.win.closeMain();
    else
        shutDown();
}

void Lifecycle::bringBack()
{
    if (m_player.win.prefsVisible) {
        // The modal preferences window may be minimised, and the main window
        // with it: both come back, the preferences in front, or the player
        // would have no way back.
        if (m_player.win.setMainVisible)
            m_player.win.setMainVisible(true);
        if (m_player.win.showPrefs)
            m_player.win.showPrefs();
        return;
    }
    if (m_player.win.setMainVisible)
        m_player.win.setMainVisible(true);
    if (m_player.win.setOnTop) {
        m_player.win.setOnTop(true); // brings it to the front
        m_player.win.setOnTop(m_player.cfg.winOnTop != 0);
    }
}

void Lifecycle::activate()
{
    readTwips();
    m_player.win.onTop(m_player.cfg.winOnTop != 0);
}

} // namespace tonvik
