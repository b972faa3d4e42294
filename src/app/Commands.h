#pragma once
#include <QChar>
#include <cstdint>

namespace tonvik {
class Player;

// Every button, key and menu entry ends here as a command code.
class Commands {
public:
    explicit Commands(Player& player) : c(player) {}
    void DoIt(int16_t code);
    // A character typed while the main window is active; always consumed.
    void KeyPress(QChar ch);

private:
    Player& c;
};

} // namespace tonvik
