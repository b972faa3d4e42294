#include "app/Commands.h"

#include "app/Core.h"
#include "cover/CoverArt.h"
#include "platform/Dialogs.h"
#include "platform/Launcher.h"
#include "playback/Playback.h"
#include "playlist/PlaylistOps.h"
#include "skin/Buttons.h"
#include "skin/SkinLoader.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace tonvik {

namespace {

void resizeTo(Core& c, int size)
{
    const QSize twips = c.face.WinSizes[size];
    int tx = c.st.TwipX > 0 ? c.st.TwipX : 15, ty = c.st.TwipY > 0 ? c.st.TwipY : 15;
    c.face.winSize = QSize(twips.width() / tx, twips.height() / ty);
    c.face.notify(Face::Part::Window);
}

void toggle(Core& c, bool& flag)
{
    flag = !flag;
    c.buttons->ShowLights();
}

// The desktop's mixer, where the player's stream is one among the others:
// the first graphical one installed, else the terminal one in a terminal.
void ShowMixer(Core& c)
{
    if (!c.svc.launcher)
        return;
    auto installed = [](const char* name) {
        return !QStandardPaths::findExecutable(QLatin1String(name)).isEmpty();
    };
    for (const char* gui : {"pavucontrol", "pwvucontrol"})
        if (installed(gui) && c.svc.launcher->startProgram(QLatin1String(gui), {}))
            return;
    if (installed("alsamixer"))
        for (const char* term : {"x-terminal-emulator", "gnome-terminal", "konsole", "xfce4-terminal", "xterm"})
            if (installed(term)
                && c.svc.launcher->startProgram(QLatin1String(term), {QStringLiteral("-e"), QStringLiteral("alsamixer")}))
                return;
    if (c.svc.dialogs)
        c.svc.dialogs->message(QStringLiteral("No mixer is installed. Install pavucontrol to set the "
                                              "volume of every program, the player's among them."));
}

void WebLink(Core& c, const QString& link)
{
    if (c.svc.launcher && !link.trimmed().isEmpty())
        c.svc.launcher->openDocument(link.trimmed());
}

void OpenAndPlay(Core& c)
{
    if (!c.playlist->SelectFile())
        return;
    c.playlist->PlClear();
    c.playlist->PlAdd();
    c.st.TNum = 1;
    c.playback->PlayIt();
}

} // namespace

void Commands::DoIt(int16_t code)
{
    Playback& pb = *c.playback;
    PlaylistOps& pl = *c.playlist;
    auto hook = [](const std::function<void()>& f) {
        if (f)
            f();
    };
    switch (code) {
    case 1: hook(c.win.closeMain); break;
    case 2:
        if (c.win.setMainVisible && c.mayHide())
            c.win.setMainVisible(false);
        break;
    case 3: // ToggleSize
        c.st.HFlag = int16_t(1 - c.st.HFlag);
        if (c.st.Small != 1)
            resizeTo(c, c.st.HFlag);
        break;
    case 4: // ToggleSmall
        c.st.Small = int16_t(1 - c.st.Small);
        resizeTo(c, c.st.Small == 1 ? 2 : c.st.HFlag);
        break;
    case 5: // ShowPrefs
        if (!c.st.PrefsVisible) {
            if (c.win.setOnTop)
                c.win.setOnTop(false);
            hook(c.win.showPrefs);
        }
        break;
    case 6: c.skin->SelectSkin(); break;
    case 7: pb.VolumeStep(-5); break;
    case 8: pb.VolumeStep(5); break;
    case 9: pb.ToggleMute(); break;
    case 10: pb.StopIt(); break;
    case 11: pb.PauseIt(); break;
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
    case 25: toggle(c, c.st.Intro); break;
    case 26: toggle(c, c.st.STP); break;
    case 27: toggle(c, c.st.Repeat); break;
    case 28: // ToggleShuffle: both flags negated
        c.st.Random = !c.st.Random;
        c.st.Shuffle = !c.st.Shuffle;
        c.buttons->ShowLights();
        break;
    case 29: ShowMixer(c); break;
    case 30: pb.RepeatAB(); break;
    case 31: pb.SetRepeatB(); break;
    case 32: pb.Reverse(); break;
    case 33: pb.Forward(); break;
    case 34: c.cover->ToggleAlbum(); break;
    case 35: // ShowVisSelect
        if (c.win.setOnTop)
            c.win.setOnTop(false);
        hook(c.win.showVisSelect);
        break;
    case 36: pb.PlayPause(); break;
    default:
        if (code >= 101 && code <= 110)
            c.skin->LoadSkin(c.face.LinkText[code - 100], false);
        else if (code >= 111 && code <= 120)
            WebLink(c, c.face.LinkText[code - 100]);
        break;
    }
}

void Commands::KeyPress(QChar ch)
{
    if (c.buttons->LookKey(ch))
        return;
    QChar key = ch.toUpper();
    for (int code = 1; code <= 40; ++code)
        if (c.face.BtnKey[code] == key && !c.face.BtnKey[code].isNull()) {
            DoIt(int16_t(code));
            return;
        }
}

} // namespace tonvik
