#pragma once
#include <QString>

namespace tonvik {
struct Core;

// The program's start-up and shut-down, in their fixed order.
class Lifecycle {
public:
    explicit Lifecycle(Core& c) : c(c) {}
    // argText: the whole command-line argument text; hasArg false when none.
    void StartUp(const QString& argText, bool hasArg);
    void ShutDown();
    void Activate();
    bool shutDownDone() const { return m_down; }

private:
    void ReadTwips();
    void RestoreLastPlaylist();
    void LoadTrayIcon();
    Core& c;
    bool m_down = false;
};

} // namespace tonvik
