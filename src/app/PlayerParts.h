#pragma once
// The composition root's hand-out: what each window and outside port gets of
// the player, and nothing more. The program and the tests wire through these.
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/PlayerPort.h"
#include "app/Windows.h"

namespace tonvik {
class Player;

PlayerControls controlsOf(Player& player);
MainWindow::Parts mainWindowParts(Player& player);
Windows::Parts windowsParts(Player& player);
PlayerPort::Parts portParts(Player& player);
PreferencesLinks preferencesLinks(Player& player);
SelectorLinks selectorLinks(Player& player);
TrackInfoWindow::Links infoLinks(Player& player);

} // namespace tonvik
