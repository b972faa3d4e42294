/*
 * Builds the popup's entries from top to bottom, pairing each label with a skin command, so the
 * menu needs no actions of its own.
 */
#pragma once
#include "platform/Tray.h"
#include "skin/Command.h"

#include <vector>

namespace tonvik {

// The tray's popup menu, also opened by a right click on the bare main window.
inline std::vector<TrayMenuEntry> trayMenuEntries()
{
    // The & marks the access letter: Pause uses A because Play holds P, and Clear Playlist has
    // none while Close holds C.
    return {
        {QStringLiteral("&Info/Prefs..."), +Command::Preferences},
        {QStringLiteral("&Play"), +Command::Play},
        {QStringLiteral("&Stop"), +Command::Stop},
        {QStringLiteral("P&ause"), +Command::Pause},
        {QStringLiteral("&Next"), +Command::NextTrack},
        {QStringLiteral("Pre&vious"), +Command::PreviousTrack},
        {QStringLiteral("Add &File"), +Command::AddFile},
        {QStringLiteral("Select S&kin"), +Command::SelectSkin},
        {QStringLiteral("&Visual Playlist Selector"), +Command::PlaylistSelector},
        {QStringLiteral("&Load Playlist"), +Command::LoadPlaylist},
        {QStringLiteral("Clear Playlist"), +Command::ClearPlaylist},
        {QStringLiteral("&Close"), +Command::Close},
    };
}

} // namespace tonvik
