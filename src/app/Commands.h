#pragma once
#include "skin/Command.h"

#include <QChar>
#include <cstdint>
#include <functional>

namespace tonvik {
class Player;

// Every button, key and menu entry ends here as a command.
class Commands {
public:
    explicit Commands(Player& player) : m_player(player) {}
    // Numbers no command has do nothing.
    void run(Command command);
    // A character typed while the main window is active; always consumed.
    void keyPress(QChar ch);

private:
    Player& m_player;
};

// Runs `then` once the adds asked for so far have finished, as a command runs:
// after a stream that opens meanwhile.
void afterAdding(Player& player, std::function<void()> then);

} // namespace tonvik
