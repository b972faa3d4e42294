/*
 * Picks out of one Player the sets of parts that windows and outside ports are built from. The
 * functions keep no state and build no subsystem; they read the player's accessors and services,
 * and the larger sets are put together from smaller ones made here.
 */
#include "app/PlayerParts.h"

#include "app/Player.h"
#include "platform/WindowSystem.h"

namespace tonvik {

PlayerControls controlsOf(Player& player)
{
    // The braces fill the members by position, so this order must follow the declaration of
    // PlayerControls; the same holds for the other sets below.
    return {player.commands(), player.playback(), player.playlist(), player.lifecycle(), player.skin()};
}

MainWindow::Parts mainWindowParts(Player& player)
{
    return {player.face(),      player.pl(),           player.playlist(),     player.cover(),    player.buttons(),
            player.sliders(),   player.drag(),         player.binder(),       player.playback(), player.commands(),
            player.lifecycle(), player.win(),          *player.svc().windows, player.skin(),     *player.svc().dialogs,
            player.config(),    *player.svc().launcher};
}

Windows::Parts windowsParts(Player& player)
{
    // The first three members are themselves sets, made afresh by the functions further down.
    return {preferencesLinks(player), selectorLinks(player), infoLinks(player), player.mediainfo(), player.cover(),
            player.twips(),           *player.svc().windows, player.win(),      player.lifecycle()};
}

PlayerPort::Parts portParts(Player& player)
{
    // PlayerPort::Parts holds references into the player, so the player must outlive the port.
    return {controlsOf(player), player.pl(), player.cover(), player.mediainfo(), player.binder(), player.sliders()};
}

PreferencesLinks preferencesLinks(Player& player)
{
    const Services& s = player.svc();
    // desktopPlaces() is asked here, as the links are made, not by the window later. The sound
    // control goes as a pointer, which is never null here because it points at a member.
    return {player.config(),    *s.dirs,
            player.twips(),     player.win(),
            *s.dialogs,         *s.screen,
            player.scheduler(), player.skin(),
            player.face(),      s.windows->desktopPlaces(),
            &player.sound()};
}

SelectorLinks selectorLinks(Player& player)
{
    const Services& s = player.svc();
    return {player.config(), *s.dirs, player.twips(), player.win(), *s.dialogs, player.playlist(), player.playback()};
}

TrackInfoWindow::Links infoLinks(Player& player)
{
    return makeInfoLinks(player.playback(), player.mediainfo(), *player.svc().dialogs, player.playlist());
}

} // namespace tonvik
