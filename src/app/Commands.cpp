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
    const QSize twips = c.face.winSizes[size];
    c.face.winSize = QSize(twips.width() / c.twips.x(), twips.height() / c.twips.y());
    c.face.notify(Face::Part::Window);
}

// The desktop's mixer, where the player's stream is one among the others:
// the first graphical one installed, else the terminal one in a terminal.
void showMixer(Player& c)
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

void webLink(Player& c, const QString& link)
{
    if (!link.trimmed().isEmpty())
        c.svc.launcher->openDocument(link.trimmed());
}

void openAndPlay(Player& c)
{
    if (!c.playlist.selectFile())
        return;
    c.playlist.clear();
    c.playlist.add();
    afterAdding(c, [&c] {
        c.playback.selectTrack(1);
        c.playback.play();
    });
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
    if (m_player.playback.opening()) {
        switch (duringOpen(command)) {
        case DuringOpen::Runs: break;
        case DuringOpen::Dropped: return;
        case DuringOpen::CutsShort: m_player.playback.defer([] {}); return;
        case DuringOpen::Afterwards: m_player.playback.defer([this, command] { run(command); }); return;
        }
    }
    Playback& pb = m_player.playback;
    PlaylistOps& pl = m_player.playlist;
    auto hook = [](const std::function<void()>& f) {
        if (f)
            f();
    };
    switch (command) {
    case Command::Close: hook(m_player.win.closeMain); break;
    case Command::Hide: m_player.hideMain(); break;
    case Command::ToggleSize:
        m_player.face.fullSize = int16_t(1 - m_player.face.fullSize);
        if (m_player.face.folded != 1)
            resizeTo(m_player, m_player.face.fullSize);
        break;
    case Command::ToggleFold:
        m_player.face.folded = int16_t(1 - m_player.face.folded);
        resizeTo(m_player, m_player.face.folded == 1 ? 2 : m_player.face.fullSize);
        break;
    case Command::Preferences:
        if (!m_player.win.prefsVisible) {
            m_player.win.onTop(false);
            hook(m_player.win.showPrefs);
        }
        break;
    case Command::SelectSkin: m_player.skin.selectSkin(); break;
    case Command::VolumeDown: pb.volumeStep(-5); break;
    case Command::VolumeUp: pb.volumeStep(5); break;
    case Command::ToggleMute: pb.toggleMute(); break;
    case Command::Stop: pb.stop(); break;
    case Command::Pause:
        if (!m_player.binder.lightOn(Light::Stopped)) // nothing plays
            pb.togglePause();
        break;
    case Command::Play: pb.play(); break;
    case Command::OpenAndPlay: openAndPlay(m_player); break;
    case Command::PreviousTrack: pb.prevTrack(); break;
    case Command::NextTrack: pb.nextTrack(); break;
    case Command::TrackInfo: hook(m_player.win.showInfo); break;
    case Command::DeleteEntry: pl.deleteSelected(); break;
    case Command::MoveEntryDown: pl.moveEntry(1); break;
    case Command::MoveEntryUp: pl.moveEntry(-1); break;
    case Command::ClearPlaylist: pl.clear(); break;
    case Command::LoadPlaylist: pl.load(); break;
    case Command::SavePlaylist: pl.save(); break;
    case Command::AddFile:
        if (pl.selectFile())
            pl.add();
        break;
    case Command::AddFolder: pl.addFromDir(); break;
    case Command::ToggleIntro: pb.toggleIntro(); break;
    case Command::ToggleStopAfterTrack: pb.toggleStopAfterTrack(); break;
    case Command::ToggleRepeat: pb.toggleRepeat(); break;
    case Command::ToggleShuffle: pb.toggleShuffle(); break;
    case Command::Mixer: showMixer(m_player); break;
    case Command::RepeatAB: pb.repeatAb(m_player.binder.hasButton(Button::SetB)); break;
    case Command::SetRepeatB: pb.setRepeatB(); break;
    case Command::Reverse: pb.reverse(); break;
    case Command::Forward: pb.forward(); break;
    case Command::NowPlaying: m_player.cover.toggleAlbum(); break;
    case Command::PlaylistSelector:
        m_player.win.onTop(false);
        hook(m_player.win.showVisSelect);
        break;
    case Command::PlayPause: pb.playPause(); break;
    default:
        if (isSkinLink(command))
            m_player.skin.loadSkin(m_player.face.linkText[+command - 100], false);
        else if (isWebLink(command))
            webLink(m_player, m_player.face.linkText[+command - 100]);
        break;
    }
}

void afterAdding(Player& player, std::function<void()> then)
{
    player.playlist.whenAdded([&player, then = std::move(then)] {
        if (!player.playback.defer(then))
            then();
    });
}

void Commands::keyPress(QChar ch)
{
    // Escape stops a folder add first; with none it is the look key.
    if (ch == QChar(27) && m_player.playlist.adding()) {
        m_player.playlist.cancelAdd();
        return;
    }
    if (m_player.buttons.lookKey(ch))
        return;
    QChar key = ch.toUpper();
    for (int code = 1; code <= 40; ++code)
        if (m_player.face.buttonKeys[code] == key && !m_player.face.buttonKeys[code].isNull()) {
            run(Command(code));
            return;
        }
}

} // namespace tonvik
