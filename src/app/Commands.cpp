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
    c.playlist.clear();
    c.playlist.add();
    c.playback.SelectTrack(1);
    c.playback.play();
}

// What a command does while a stream opens (the engine's wait lets events
// run): what touches neither the track nor the list and opens no window with a
// loop of its own runs at once; everything else cancels the open and runs once
// it has returned.
enum class DuringOpen : uint8_t {
    Runs,
    Afterwards,
    Dropped,   // Play: that entry is starting already
    CutsShort, // Play/Pause pauses what is starting: once cut short, nothing plays
};

struct CommandRow {
    Command command;
    DuringOpen duringOpen;
};

constexpr CommandRow kCommandTable[] = {
    {Command::Close, DuringOpen::Afterwards},
    {Command::Hide, DuringOpen::Runs},
    {Command::ToggleSize, DuringOpen::Runs},
    {Command::ToggleFold, DuringOpen::Runs},
    {Command::Preferences, DuringOpen::Afterwards},
    {Command::SelectSkin, DuringOpen::Afterwards},
    {Command::VolumeDown, DuringOpen::Runs},
    {Command::VolumeUp, DuringOpen::Runs},
    {Command::ToggleMute, DuringOpen::Runs},
    {Command::Stop, DuringOpen::Afterwards},
    {Command::Pause, DuringOpen::Afterwards},
    {Command::Play, DuringOpen::Dropped},
    {Command::OpenAndPlay, DuringOpen::Afterwards},
    {Command::PreviousTrack, DuringOpen::Afterwards},
    {Command::NextTrack, DuringOpen::Afterwards},
    {Command::TrackInfo, DuringOpen::Runs},
    {Command::DeleteEntry, DuringOpen::Afterwards},
    {Command::MoveEntryDown, DuringOpen::Afterwards},
    {Command::MoveEntryUp, DuringOpen::Afterwards},
    {Command::ClearPlaylist, DuringOpen::Afterwards},
    {Command::LoadPlaylist, DuringOpen::Afterwards},
    {Command::SavePlaylist, DuringOpen::Afterwards},
    {Command::AddFile, DuringOpen::Afterwards},
    {Command::AddFolder, DuringOpen::Afterwards},
    {Command::ToggleIntro, DuringOpen::Runs},
    {Command::ToggleStopAfterTrack, DuringOpen::Runs},
    {Command::ToggleRepeat, DuringOpen::Runs},
    {Command::ToggleShuffle, DuringOpen::Runs},
    {Command::Mixer, DuringOpen::Runs},
    {Command::RepeatAB, DuringOpen::Afterwards},
    {Command::SetRepeatB, DuringOpen::Afterwards},
    {Command::Reverse, DuringOpen::Afterwards},
    {Command::Forward, DuringOpen::Afterwards},
    {Command::NowPlaying, DuringOpen::Runs},
    {Command::PlaylistSelector, DuringOpen::Runs},
    {Command::PlayPause, DuringOpen::CutsShort},
};

bool isSkinLink(Command c)
{
    return c >= Command::FirstSkinLink && c <= Command::LastSkinLink;
}

bool isWebLink(Command c)
{
    return c >= Command::FirstWebLink && c <= Command::LastWebLink;
}

DuringOpen duringOpen(Command c)
{
    if (isWebLink(c))
        return DuringOpen::Runs;
    for (const CommandRow& row : kCommandTable)
        if (row.command == c)
            return row.duringOpen;
    return DuringOpen::Afterwards; // a skin link, or a number without a command
}

} // namespace

void Commands::run(Command command)
{
    if (c.playback.Opening()) {
        switch (duringOpen(command)) {
        case DuringOpen::Runs: break;
        case DuringOpen::Dropped: return;
        case DuringOpen::CutsShort: c.playback.Defer([] {}); return;
        case DuringOpen::Afterwards: c.playback.Defer([this, command] { run(command); }); return;
        }
    }
    Playback& pb = c.playback;
    PlaylistOps& pl = c.playlist;
    auto hook = [](const std::function<void()>& f) {
        if (f)
            f();
    };
    switch (command) {
    case Command::Close: hook(c.win.closeMain); break;
    case Command::Hide: c.hideMain(); break;
    case Command::ToggleSize:
        c.face.fullSize = int16_t(1 - c.face.fullSize);
        if (c.face.folded != 1)
            resizeTo(c, c.face.fullSize);
        break;
    case Command::ToggleFold:
        c.face.folded = int16_t(1 - c.face.folded);
        resizeTo(c, c.face.folded == 1 ? 2 : c.face.fullSize);
        break;
    case Command::Preferences:
        if (!c.win.prefsVisible) {
            c.win.onTop(false);
            hook(c.win.showPrefs);
        }
        break;
    case Command::SelectSkin: c.skin.SelectSkin(); break;
    case Command::VolumeDown: pb.VolumeStep(-5); break;
    case Command::VolumeUp: pb.VolumeStep(5); break;
    case Command::ToggleMute: pb.ToggleMute(); break;
    case Command::Stop: pb.stop(); break;
    case Command::Pause:
        if (!c.binder.LightOn(Light::Stopped)) // nothing plays
            pb.togglePause();
        break;
    case Command::Play: pb.play(); break;
    case Command::OpenAndPlay: OpenAndPlay(c); break;
    case Command::PreviousTrack: pb.PrevTrack(); break;
    case Command::NextTrack: pb.NextTrack(); break;
    case Command::TrackInfo: hook(c.win.showInfo); break;
    case Command::DeleteEntry: pl.deleteSelected(); break;
    case Command::MoveEntryDown: pl.moveEntry(1); break;
    case Command::MoveEntryUp: pl.moveEntry(-1); break;
    case Command::ClearPlaylist: pl.clear(); break;
    case Command::LoadPlaylist: pl.load(); break;
    case Command::SavePlaylist: pl.save(); break;
    case Command::AddFile:
        if (pl.SelectFile())
            pl.add();
        break;
    case Command::AddFolder: pl.AddFromDir(); break;
    case Command::ToggleIntro: pb.ToggleIntro(); break;
    case Command::ToggleStopAfterTrack: pb.toggleStopAfterTrack(); break;
    case Command::ToggleRepeat: pb.ToggleRepeat(); break;
    case Command::ToggleShuffle: pb.ToggleShuffle(); break;
    case Command::Mixer: ShowMixer(c); break;
    case Command::RepeatAB: pb.RepeatAB(c.binder.HasButton(Button::SetB)); break;
    case Command::SetRepeatB: pb.SetRepeatB(); break;
    case Command::Reverse: pb.Reverse(); break;
    case Command::Forward: pb.Forward(); break;
    case Command::NowPlaying: c.cover.ToggleAlbum(); break;
    case Command::PlaylistSelector:
        c.win.onTop(false);
        hook(c.win.showVisSelect);
        break;
    case Command::PlayPause: pb.PlayPause(); break;
    default:
        if (isSkinLink(command))
            c.skin.LoadSkin(c.face.LinkText[+command - 100], false);
        else if (isWebLink(command))
            WebLink(c, c.face.LinkText[+command - 100]);
        break;
    }
}

void Commands::KeyPress(QChar ch)
{
    if (c.buttons.LookKey(ch))
        return;
    QChar key = ch.toUpper();
    for (int code = 1; code <= 40; ++code)
        if (c.face.buttonKeys[code] == key && !c.face.buttonKeys[code].isNull()) {
            run(Command(code));
            return;
        }
}

} // namespace tonvik
