#pragma once
#include <QChar>
#include <cstdint>

namespace tonvik {
struct Core;

// Every button, key and menu entry ends here as a command code.
class Commands {
public:
    explicit Commands(Core& c) : c(c) {}
    void DoIt(int16_t code);
    // A character typed while the main window is active; always consumed.
    void KeyPress(QChar ch);

private:
    Core& c;
};

} // namespace tonvik
