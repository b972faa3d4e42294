#include "app/Commands.h"

#include "app/Lifecycle.h"
#include "app/Player.h"
#include "platform/Dialogs.h"
#include "platform/Launcher.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace tonvik {

namespace {

void resizeTo(Player& c, int size)
{
    const QSize twips = c.face.WinSizes[size];
    c.face.winSize = QSize(twips.width() / c.twips.x(), twips.height() / c.twips.y());
    c.face.notify(Face::Part::Window);
}

// The desktop's mixer, where the player's stream is one among the others:
// the first graphical one installed, else the terminal one in a terminal.
void ShowMixer(Player& c)
{
    auto installed = [](const char* name) { return !QStandardPaths::findExecutable(QLatin1String(name)).isEmpty(); };
    for (const char* gui : {"pavucontrol", "pwvucontrol"})
        if (installed(gui) && c.svc.launcher->startProgram(QLatin1String(gui), {}))
            return;
    if (installed("alsamixer"))
        for (const char* term : {"x-terminal-emulator", "gnome-terminal", "konsole", "xfce4-terminal", "xterm"})
            if (installed(term) &&
                c.svc.launcher->startProgram(QLatin1String(term), {QStringLiteral("-e"), QStringLiteral("alsamixer")}))
                return;
    if (c.svc.dialogs)
        c.svc.dialogs->message(QStringLiteral("No mixer is installed. Install pavucontrol to set the "
                                              "volume of every program, the player's among them."));
}

void WebLink(Player& c, const QString& link)
{
    if (!link.trimmed().isEmpty())
        c.svc.launcher->openDocument(link.trimmed());
}

void OpenAndPlay(Player& c)
{
    if (!c.playlist.SelectFile())
        return;
    c.playlist.PlClear();
    c.playlist.PlAdd();
    c.playback.SelectTrack(1);
    c.playback.PlayIt();
}

// What may run while a stream opens: it touches neither the track nor the
// list and opens no window with a loop of its own. Everything else cancels the
// open and runs once it has returned.
bool RunsWhileOpening(int16_t code)
{
    if (code >= 111 && code <= 120) // web links
        return true;
    // Hide, sizes, volume, mute, Track Info, modes, the mixer, the album and
    // selector windows.
    for (int c : {2, 3, 4, 7, 8, 9, 16, 25, 26, 27, 28, 29, 34, 35})
        if (code == c)
            return true;
    return false;
}

} // namespace

void Commands::DoIt(int16_t code)
{
    if (c.playback.Opening() && !RunsWhileOpening(code)) {
        if (code == 12)
            return; // Play: that entry is starting already
        // Play/Pause pauses what is starting: once cut short, nothing plays.
        c.playback.Defer([this, code] {
            if (code != 36)
                DoIt(code);
        });
        return;
    }
    Playback& pb = c.playback;
    PlaylistOps& pl = c.playlist;
    auto hook = [](const std::function<void()>& f) {
        if (f)
            f();
    };
    switch (code) {
    case 1: hook(c.win.closeMain); break;
    case 2: c.hideMain(); break;
    case 3: // ToggleSize
        c.face.HFlag = int16_t(1 - c.face.HFlag);
        if (c.face.Small != 1)
            resizeTo(c, c.face.HFlag);
        break;
    case 4: // ToggleSmall
        c.face.Small = int16_t(1 - c.face.Small);
        resizeTo(c, c.face.Small == 1 ? 2 : c.face.HFlag);
        break;
    case 5: // ShowPrefs
        if (!c.win.prefsVisible) {
            c.win.onTop(false);
            hook(c.win.showPrefs);
        }
        break;
    case 6: c.skin.SelectSkin(); break;
    case 7: pb.VolumeStep(-5); break;
    case 8: pb.VolumeStep(5); break;
    case 9: pb.ToggleMute(); break;
    case 10: pb.StopIt(); break;
    case 11:
        if (!c.binder.LightOn(Light::Stopped)) // nothing plays
            pb.PauseIt();
        break;
    case 12: pb.PlayIt(); break;
    case 13: OpenAndPlay(c); break;
    case 14: pb.PrevTrack(); break;
    case 15: pb.NextTrack(); break;
    case 16: hook(c.win.showInfo); break;
    case 17: pl.PlDelete(); break;
    case 18: pl.PlMoveEntry(1); break;
    case 19: pl.PlMoveEntry(-1); break;
    case 20: pl.PlClear(); break;
    case 21: pl.PlLoad(); break;
    case 22: pl.PlSave(); break;
    case 23:
        if (pl.SelectFile())
            pl.PlAdd();
        break;
    case 24: pl.AddFromDir(); break;
    case 25: pb.ToggleIntro(); break;
    case 26: pb.ToggleSTP(); break;
    case 27: pb.ToggleRepeat(); break;
    case 28: pb.ToggleShuffle(); break;
    case 29: ShowMixer(c); break;
    case 30: pb.RepeatAB(c.binder.HasButton(Button::SetB)); break;
    case 31: pb.SetRepeatB(); break;
    case 32: pb.Reverse(); break;
    case 33: pb.Forward(); break;
    case 34: c.cover.ToggleAlbum(); break;
    case 35: // ShowVisSelect
        c.win.onTop(false);
        hook(c.win.showVisSelect);
        break;
    case 36: pb.PlayPause(); break;
    default:
        if (code >= 101 && code <= 110)
            c.skin.LoadSkin(c.face.LinkText[code - 100], false);
        else if (code >= 111 && code <= 120)
            WebLink(c, c.face.LinkText[code - 100]);
        break;
    }
}

void Commands::KeyPress(QChar ch)
{
    if (c.buttons.LookKey(ch))
        return;
    QChar key = ch.toUpper();
    for (int code = 1; code <= 40; ++code)
        if (c.face.BtnKey[code] == key && !c.face.BtnKey[code].isNull()) {
            DoIt(int16_t(code));
            return;
        }
}

} // namespace tonvik
