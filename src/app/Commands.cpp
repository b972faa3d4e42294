/*
 * Carries out the player's commands by calling the parts handed over in m_parts. The central
 * switch in run sends one command to playback, playlist, skin, face or windows, with helpers for
 * those that take several steps. A typed character takes the same way: keyPress finds the button
 * code it belongs to and runs that number as a command. The size and fold state lives in Face, not
 * here, and the main window follows it when the face gives notice.
 */
#include "app/Commands.h"

#include "app/Lifecycle.h"
#include "common/Twips.h"
#include "common/WindowHooks.h"
#include "cover/CoverArt.h"
#include "playback/Playback.h"
#include "playlist/PlaylistOps.h"
#include "skin/Buttons.h"
#include "skin/Face.h"
#include "face/FaceBinder.h"
#include "skin/SkinLoader.h"
#include "platform/Dialogs.h"
#include "platform/Launcher.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace tonvik {

// winSizes holds twips, so each side is divided by the twips per pixel, which must not be zero:
// 4500 twips at 15 per pixel give 300 pixels, and a remainder is dropped. Sizes 0 and 1 are the
// two values of fullSize, 2 is the folded window.
void Commands::resizeTo(int size)
{
    Face& face = m_parts.face;
    const QSize twips = face.winSizes[size];
    face.winSize = QSize(twips.width() / m_parts.twips.x(), twips.height() / m_parts.twips.y());
    face.notify(Face::Part::Window);
}

// The desktop's mixer, where the player's stream is one among the others:
// the first graphical one installed, else the terminal one in a terminal.
void Commands::showMixer()
{
    auto installed = [](const char* name) { return !QStandardPaths::findExecutable(QLatin1String(name)).isEmpty(); };
    // A program that is installed but does not start is passed over, and the next name is tried.
    for (const char* gui : {"pavucontrol", "pwvucontrol"})
        if (installed(gui) && m_parts.launcher.startProgram(QLatin1String(gui), {}))
            return;
    if (installed("alsamixer"))
        for (const char* term : {"x-terminal-emulator", "gnome-terminal", "konsole", "xfce4-terminal", "xterm"})
            if (installed(term) &&
                m_parts.launcher.startProgram(QLatin1String(term), {QStringLiteral("-e"), QStringLiteral("alsamixer")}))
                return;
    m_parts.dialogs.message(QStringLiteral("No mixer is installed. Install pavucontrol to set the "
                                           "volume of every program, the player's among them."));
}

void Commands::webLink(const QString& link)
{
    // A link of nothing but blanks opens nothing.
    if (!link.trimmed().isEmpty())
        m_parts.launcher.openDocument(link.trimmed());
}

void Commands::openAndPlay()
{
    // The old playlist is cleared only after a file has been chosen; otherwise it stays as it was.
    if (!m_parts.playlist.selectFile())
        return;
    m_parts.playlist.clear();
    m_parts.playlist.add();
    // Adding may outlast this call, so track 1 is selected and played only once the entries are
    // in. The callback holds the Playback object, not this one.
    m_parts.playlist.whenAdded([&pb = m_parts.playback] {
        pb.selectTrack(1);
        pb.play();
    });
}

namespace {

bool isSkinLink(Command c)
{
    return c >= Command::FirstSkinLink && c <= Command::LastSkinLink;
}

bool isWebLink(Command c)
{
    return c >= Command::FirstWebLink && c <= Command::LastWebLink;
}

} // namespace

void Commands::run(Command command)
{
    Playback& pb = m_parts.playback;
    PlaylistOps& pl = m_parts.playlist;
    Face& face = m_parts.face;
    WindowHooks& win = m_parts.win;
    switch (command) {
    case Command::Close: win.closeMain(); break;
    // Does nothing when neither the tray nor a second start could bring the window back.
    case Command::Hide: m_parts.lifecycle.hideMain(); break;
    case Command::ToggleSize:
        face.fullSize = int16_t(1 - face.fullSize);
        // While folded only the flag changes: going from 0 to 1 shows nothing until unfolding
        // calls resizeTo(1).
        if (face.folded != 1)
            resizeTo(face.fullSize);
        break;
    case Command::ToggleFold:
        face.folded = int16_t(1 - face.folded);
        resizeTo(face.folded == 1 ? 2 : face.fullSize);
        break;
    case Command::Preferences:
        if (!win.prefsVisible) {
            // Leaves the topmost band first, or the main window could cover the one about to open.
            // Lifecycle::activate applies the user's setting again when the main window becomes
            // active.
            win.onTop(false);
            win.showPreferences();
        }
        break;
    case Command::SelectSkin: m_parts.skin.selectSkin(); break;
    case Command::VolumeDown: pb.volumeStep(-5); break;
    case Command::VolumeUp: pb.volumeStep(5); break;
    case Command::ToggleMute: pb.toggleMute(); break;
    case Command::Stop: pb.stop(); break;
    case Command::Pause:
        if (!m_parts.binder.lightOn(Light::Stopped)) // nothing plays
            pb.togglePause();
        break;
    case Command::Play: pb.play(); break;
    case Command::OpenAndPlay: openAndPlay(); break;
    case Command::PreviousTrack: pb.prevTrack(); break;
    case Command::NextTrack: pb.nextTrack(); break;
    case Command::TrackInfo: win.showTrackInfo(); break;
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
    case Command::Mixer: showMixer(); break;
    // Playback is told whether the face has a separate button for point B.
    case Command::RepeatAB: pb.repeatAb(m_parts.binder.hasButton(Command::SetRepeatB)); break;
    case Command::SetRepeatB: pb.setRepeatB(); break;
    case Command::Reverse: pb.reverse(); break;
    case Command::Forward: pb.forward(); break;
    case Command::NowPlaying: m_parts.cover.toggleAlbum(); break;
    case Command::PlaylistSelector:
        win.onTop(false);
        win.showSelector();
        break;
    case Command::PlayPause: pb.playPause(); break;
    default:
        // Link commands index linkText by their number less 100, so 103 reads entry 3; both link
        // ranges must stay within that array.
        if (isSkinLink(command))
            m_parts.skin.loadSkin(face.linkText[+command - 100], false);
        else if (isWebLink(command))
            webLink(face.linkText[+command - 100]);
        break;
    }
}

void Commands::keyPress(QChar ch)
{
    // Escape stops a folder add first; with none it is the look key.
    if (ch == QChar(27) && m_parts.playlist.adding()) {
        m_parts.playlist.cancelAdd();
        return;
    }
    if (m_parts.buttons.lookKey(ch))
        return;
    // Typed letters are compared in upper case, so a key stored in lower case would not match.
    QChar key = ch.toUpper();
    const Face& face = m_parts.face;
    // The index is both button and command number. The lowest code wins when two buttons share a
    // key, and buttons without a key are skipped.
    for (int code = 1; code <= 40; ++code)
        if (face.buttonKeys[code] == key && !face.buttonKeys[code].isNull()) {
            run(Command(code));
            return;
        }
}

} // namespace tonvik
