#include "app/Lifecycle.h"

#include "app/AfterFirstPaint.h"
#include "app/Commands.h"
#include "app/Settings.h"
#include "app/VolumeSettings.h"
#include "common/Paths.h"
#include "common/ConfigOwner.h"
#include "common/ProgramDirs.h"
#include "common/Twips.h"
#include "cover/CoverArt.h"
#include "common/NumberText.h"
#include "platform/Dialogs.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/Tray.h"
#include "playback/Playback.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistOps.h"
#include "playlist/TrackNumber.h"
#include "scheduler/Scheduler.h"
#include "skin/BitmapText.h"
#include "skin/Face.h"
#include "face/FaceBinder.h"
#include "skin/SkinLoader.h"
#include "common/WindowHooks.h"
#include "platform/WaveVolume.h"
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
    m_parts.twips.measuredX = int16_t(m_parts.screen.twipsPerPixelX());
    m_parts.twips.measuredY = int16_t(m_parts.screen.twipsPerPixelY());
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
    m_parts.face.at(Label::Time).rightAlign = true;
    loadSettings(m_parts.config, m_parts.settings, m_parts.face, m_parts.twips);

    m_parts.playback.resetModes();
    m_parts.text.scrollFrom(1);

    const Config& cfg = m_parts.config.values();
    if (!cfg.skin.isEmpty() && !fileExists(cfg.skin)) {
        m_parts.dialogs.message(QStringLiteral("Previously selected skin not found (") + cfg.skin +
                                QStringLiteral(")! Using default"));
        m_parts.config.set(&Config::skin, QString());
    }
    // Looked for only when it is needed: no skin chosen, or the chosen one refused.
    const auto shipped = [this] {
        const QString path = m_parts.dirs.programDir() + QStringLiteral("default.skin");
        const QString found = findNoCase(path);
        return found.isEmpty() ? path : found;
    };
    if (cfg.skin.isEmpty())
        m_parts.config.set(&Config::skin, shipped());
    m_parts.win.setMainVisible(true);

    loadVolume(m_parts.settings, m_parts.volume, m_parts.playback); // the player's own level, not a device's
    m_parts.playback.adoptLevels();
    m_parts.playback.seedShuffle(uint32_t(QTime::currentTime().msecsSinceStartOfDay()));

    m_parts.binder.clearInf();
    // A refused skin would leave a window without a face: the shipped one stands in.
    if (!m_parts.skin.loadSkin(cfg.skin, true)) {
        const QString fallback = shipped();
        if (cfg.skin != fallback)
            m_parts.skin.loadSkin(fallback, true);
    }
    m_parts.scheduler.loadAutoList();
    m_parts.scheduler.showDay();
    if (cfg.startMin == 1)
        hideMain();
    // The tray and the first track wait for the window's first picture.
    whenPainted([this] {
        if (!m_down)
            loadTrayIcon();
    });

    const bool fromCommandLine = !paths.isEmpty() && !enqueue;
    if (fromCommandLine) {
        addCommandLine(paths);
        m_parts.playlist.whenAdded([this] { m_parts.playback.selectTrack(1); });
    } else if (cfg.startMd == 1) {
        restoreLastPlaylist();
    } else if (cfg.startMd == 2) {
        m_parts.playlist.setAdd(cfg.startFile, cfg.startFile, displayName(cfg.startFile, cfg.friendly()));
        m_parts.playlist.add();
    }
    if (enqueue)
        addCommandLine(paths);
    m_parts.playback.startMonitor();
    if (cfg.autoPlay == 1 && !enqueue)
        whenPainted([this] {
            if (!m_down)
                m_parts.playlist.whenAdded([this] {
                    // A broken entry is passed over, as the automatic advance does.
                    if (!m_down)
                        m_parts.playback.playFirstPlayable(false);
                });
        });
}

void Lifecycle::addCommandLine(const QStringList& paths)
{
    for (const QString& p : paths) {
        m_parts.playlist.setAdd(p, QStringLiteral("Commandline"), displayName(p, m_parts.config.values().friendly()));
        m_parts.playlist.add();
    }
}

void Lifecycle::restoreLastPlaylist()
{
    QString saved = m_parts.dirs.writableFile(QStringLiteral("playlist.m3u"));
    if (!fileExists(saved))
        return;
    m_parts.playlist.read(saved);
    m_parts.playback.selectTrack(roundToInt16(leadingNumber(
        m_parts.settings.read(kSettingsApp, kSettingsSection, QStringLiteral("LastTrack"), QStringLiteral("0")))));
    m_parts.config.set(&Config::lastTrack, m_parts.playback.state().current);
    // The track display shows the entry that Play will start, not the 1 of
    // the skin load before the list was read.
    const int16_t shown = entryToPlay(m_parts.playback.state().current, m_parts.pl.count());
    if (shown > 0)
        m_parts.binder.showTrackNumber(shown);
    const QString lastCover =
        m_parts.settings.read(kSettingsApp, kSettingsSection, QStringLiteral("LastCover"), QString());
    m_parts.config.set(&Config::lastCover, lastCover);
    if (!lastCover.isEmpty()) {
        m_parts.cover.loadCover(lastCover);
        m_parts.cover.setPlCover(lastCover);
    }
}

void Lifecycle::loadTrayIcon()
{
    m_parts.tray.onDoubleClick = [this] { bringBack(); };
    // A click shows or hides the player, as on other desktops' trays.
    m_parts.tray.onClick = [this] {
        if (m_parts.win.mainShown)
            hideMain();
        else
            bringBack();
    };
    m_parts.tray.add(QStringLiteral("Tonvik Pro"), trayMenuEntries());
}

void Lifecycle::shutDown()
{
    if (m_down)
        return;
    m_down = true;
    m_parts.playlist.dropAdds();
    m_parts.scheduler.finishFade(); // a fade cut short must not leave the volume faded
    m_parts.scheduler.endAlarm();   // nor the desktop raised for an alarm
    m_parts.playback.releaseEngine();
    // Each file is replaced only when written whole; what failed is told in
    // one message, since the program is about to end.
    QStringList unsaved;
    QString why;
    saveSettings(m_parts.config, m_parts.settings, m_parts.face, m_parts.twips, m_parts.windowSystem);
    saveVolume(m_parts.settings, m_parts.volume, m_parts.playback);
    if (!m_parts.scheduler.saveAutoList(&why))
        unsaved.append(why);
    // An entry that exists, so the next start resumes on something real.
    saveLastState(m_parts.config, m_parts.settings, m_parts.cover,
                  entryToPlay(m_parts.playback.state().current, m_parts.pl.count()));
    if (!m_parts.settings.save(&why))
        unsaved.append(why);
    if (!m_parts.playlist.write(m_parts.dirs.writableFile(QStringLiteral("playlist.m3u")), &why, FileAccess::OwnerOnly))
        unsaved.append(why);
    if (!unsaved.isEmpty())
        m_parts.dialogs.message(QStringLiteral("These files could not be saved; they were left as they were:\n\n") +
                                unsaved.join(u'\n'));
    m_parts.tray.remove();
    m_parts.playback.stopMonitor();
    m_parts.scheduler.stopClock();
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
    if (m_parts.win.mainCloses())
        m_parts.win.closeMain();
    else
        shutDown();
}

void Lifecycle::bringBack()
{
    if (m_parts.win.prefsVisible) {
        // The modal preferences window may be minimised, and the main window
        // with it: both come back, the preferences in front, or the player
        // would have no way back.
        m_parts.win.setMainVisible(true);
        m_parts.win.showPreferences();
        return;
    }
    m_parts.win.setMainVisible(true);
    m_parts.win.onTop(true); // brings it to the front
    m_parts.win.onTop(m_parts.config.values().winOnTop != 0);
}

void Lifecycle::activate()
{
    readTwips();
    m_parts.win.onTop(m_parts.config.values().winOnTop != 0);
}

void Lifecycle::whenPainted(std::function<void()> work)
{
    if (m_paintGate)
        m_paintGate->add(std::move(work));
    else
        work();
}

bool Lifecycle::mayHide() const
{
    return m_secondStartShows || m_parts.tray.available();
}

void Lifecycle::hideMain()
{
    if (mayHide())
        m_parts.win.setMainVisible(false);
}

void Lifecycle::saveSettingsNow()
{
    saveSettings(m_parts.config, m_parts.settings, m_parts.face, m_parts.twips, m_parts.windowSystem);
    saveStoreNow(m_parts.settings, m_parts.dialogs);
}

} // namespace tonvik
