#pragma once
#include "platform/Tray.h"

#include <vector>

namespace tonvik {

// The tray's popup menu, also opened by a right click on the bare main window.
inline std::vector<TrayMenuEntry> TrayMenuEntries()
{
    return {
        {QStringLiteral("&Info/Prefs..."), 5},
        {QStringLiteral("&Play"), 12},
        {QStringLiteral("&Stop"), 10},
        {QStringLiteral("P&ause"), 11},
        {QStringLiteral("&Next"), 15},
        {QStringLiteral("Pre&vious"), 14},
        {QStringLiteral("Add &File"), 23},
        {QStringLiteral("Select S&kin"), 6},
        {QStringLiteral("&Visual Playlist Selector"), 35},
        {QStringLiteral("&Load Playlist"), 21},
        {QStringLiteral("Clear Playlist"), 20},
        {QStringLiteral("&Close"), 1},
    };
}

} // namespace tonvik
