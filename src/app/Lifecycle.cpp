#include "app/Lifecycle.h"

#include "app/Player.h"
#include "app/Settings.h"
#include "app/VolumeSettings.h"
#include "common/Paths.h"
#include "common/ProgramDirs.h"
#include "common/VbText.h"
#include "platform/Dialogs.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/Tray.h"
#include "playlist/TrackNumber.h"
#include "prefs/TrayMenu.h"

#include <QDir>
#include <QTime>

namespace tonvik {

QString CommandLinePath(const QStringList& args, const QString& cwd)
{
    QString arg = args.join(u' ');
    if (arg.isEmpty() || IsInternetAddress(arg) || IsAbsolutePath(arg) || cwd.isEmpty())
        return arg;
    return QDir::cleanPath(AddSlash(cwd) + arg);
}

void Lifecycle::ReadTwips()
{
    c.twips.X = int16_t(c.svc.screen->twipsPerPixelX());
    c.twips.Y = int16_t(c.svc.screen->twipsPerPixelY());
}

void Lifecycle::StartUp(const QString& argText, bool hasArg)
{
    StartUp(hasArg ? QStringList{argText} : QStringList());
}

void Lifecycle::StartUp(const QStringList& paths, bool enqueue)
{
    m_starting = true;
    struct Done {
        Lifecycle& l;
        ~Done()
        {
            l.m_starting = false;
            if (l.m_quitAsked)
                l.RequestQuit();
        }
    } done{*this};
    ReadTwips();
    c.face.Lbl[1].rightAlign = true;
    LoadSettings(c);

    c.playback.ResetModes();
    c.text.ScrollFrom(1);

    if (!c.cfg.Skin.isEmpty() && !FileExists(c.cfg.Skin)) {
        c.svc.dialogs->message(QStringLiteral("Previously selected skin not found (") + c.cfg.Skin +
                               QStringLiteral(")! Using default"));
        c.cfg.Skin.clear();
    }
    if (c.cfg.Skin.isEmpty()) {
        QString def = FindNoCase(ProgramDir() + QStringLiteral("default.skin"));
        c.cfg.Skin = def.isEmpty() ? ProgramDir() + QStringLiteral("default.skin") : def;
    }
    if (c.win.setMainVisible)
        c.win.setMainVisible(true);

    LoadVolume(c); // the player's own level, not a device's
    c.playback.AdoptLevels();
    c.playback.SeedShuffle(uint32_t(QTime::currentTime().msecsSinceStartOfDay()));

    c.binder.ClearInf();
    c.skin.LoadSkin(c.cfg.Skin, true);
    c.scheduler.LoadAutoList();
    c.scheduler.MakeDayStr();
    if (c.cfg.StartMin == 1)
        c.hideMain();
    // The tray and the first track wait for the window's first picture.
    c.win.whenPainted([this] {
        if (!m_down)
            LoadTrayIcon();
    });

    const bool fromCommandLine = !paths.isEmpty() && !enqueue;
    if (fromCommandLine) {
        addCommandLine(paths);
        c.playback.SelectTrack(1);
    } else if (c.cfg.StartMd == 1) {
        RestoreLastPlaylist();
    } else if (c.cfg.StartMd == 2) {
        c.playlist.SetAdd(c.cfg.StartFile, c.cfg.StartFile, DisplayName(c.cfg.StartFile, c.cfg.friendly()));
        c.playlist.PlAdd();
    }
    if (enqueue)
        addCommandLine(paths);
    c.playback.StartMonitor();
    if (c.cfg.AutoPlay == 1 && !enqueue)
        c.win.whenPainted([this] {
            if (!m_down)
                c.playback.PlayIt();
        });
}

void Lifecycle::addCommandLine(const QStringList& paths)
{
    for (const QString& p : paths) {
        c.playlist.SetAdd(p, QStringLiteral("Commandline"), DisplayName(p, c.cfg.friendly()));
        c.playlist.PlAdd();
    }
}

void Lifecycle::RestoreLastPlaylist()
{
    QString saved = WritableFile(QStringLiteral("playlist.m3u"));
    if (!FileExists(saved))
        return;
    c.playlist.PlRead(saved);
    c.playback.SelectTrack(CInt(
        Val(c.svc.settings->read(SettingsApp, SettingsSection, QStringLiteral("LastTrack"), QStringLiteral("0")))));
    c.cfg.LastTrack = c.playback.state().TNum;
    // The track display shows the entry that Play will start, not the 1 of
    // the skin load before the list was read.
    const int16_t shown = EntryToPlay(c.playback.state().TNum, c.pl.count());
    if (shown > 0)
        c.binder.ShowTrackNumber(shown);
    c.cfg.LastCover = c.svc.settings->read(SettingsApp, SettingsSection, QStringLiteral("LastCover"), QString());
    if (!c.cfg.LastCover.isEmpty()) {
        c.cover.LoadCover(c.cfg.LastCover);
        c.cover.SetPLCover(c.cfg.LastCover);
    }
}

void Lifecycle::LoadTrayIcon()
{
    c.svc.tray->onDoubleClick = [this] { BringBack(); };
    c.svc.tray->add(QStringLiteral("Tonvik Pro"), TrayMenuEntries());
}

void Lifecycle::ShutDown()
{
    if (m_down)
        return;
    m_down = true;
    c.playback.DropDeferred();
    c.scheduler.FinishFade(); // a fade cut short must not leave the volume faded
    c.playback.CleanUP();
    // Each file is replaced only when written whole; what failed is told in
    // one message, since the program is about to end.
    QStringList unsaved;
    QString why;
    SaveSettings(c);
    SaveVolume(c);
    if (!c.scheduler.SaveAutoList(&why))
        unsaved.append(why);
    SaveLastState(c);
    if (!c.svc.settings->save(&why))
        unsaved.append(why);
    if (!c.playlist.WritePL(WritableFile(QStringLiteral("playlist.m3u")), &why, FileAccess::OwnerOnly))
        unsaved.append(why);
    if (!unsaved.isEmpty())
        c.svc.dialogs->message(QStringLiteral("These files could not be saved; they were left as they were:\n\n") +
                               unsaved.join(u'\n'));
    c.svc.tray->remove();
    c.playback.StopMonitor();
    c.scheduler.StopClock();
}

void Lifecycle::RequestQuit()
{
    // Shutting down inside start-up would save half-built state, and after a
    // message box's OK the request would be forgotten: it waits for the end.
    if (m_starting) {
        m_quitAsked = true;
        return;
    }
    m_quitAsked = false;
    if (c.playback.Defer([this] { RequestQuit(); }))
        return;
    if (c.win.closeMain)
        c.win.closeMain();
    else
        ShutDown();
}

void Lifecycle::BringBack()
{
    if (c.win.prefsVisible) {
        // The modal preferences window may be minimised, and the main window
        // with it: both come back, the preferences in front, or the player
        // would have no way back.
        if (c.win.setMainVisible)
            c.win.setMainVisible(true);
        if (c.win.showPrefs)
            c.win.showPrefs();
        return;
    }
    if (c.win.setMainVisible)
        c.win.setMainVisible(true);
    if (c.win.setOnTop) {
        c.win.setOnTop(true); // brings it to the front
        c.win.setOnTop(c.cfg.WinOnTop != 0);
    }
}

void Lifecycle::Activate()
{
    ReadTwips();
    c.win.onTop(c.cfg.WinOnTop != 0);
}

} // namespace tonvik
