#pragma once
#include "skin/Command.h"

#include <QChar>
#include <cstdint>
#include <functional>

namespace tonvik {
class Buttons;
class CoverArt;
class Dialogs;
class Face;
class FaceBinder;
class Launcher;
class Lifecycle;
class Playback;
class PlaylistOps;
class SkinLoader;
class WindowHooks;
struct Twips;

// Every button, key and menu entry ends here as a command.
class Commands {
public:
    struct Parts {
        Face& face;
        const Twips& twips;
        Launcher& launcher;
        Dialogs& dialogs;
        WindowHooks& win;
        Playback& playback;
        PlaylistOps& playlist;
        SkinLoader& skin;
        const FaceBinder& binder;
        Buttons& buttons;
        CoverArt& cover;
        Lifecycle& lifecycle;
    };
    explicit Commands(const Parts& parts) : m_parts(parts) {}
    // Numbers no command has do nothing.
    void run(Command command);
    // A character typed while the main window is active; always consumed.
    void keyPress(QChar ch);

private:
    void resizeTo(int size);
    void showMixer();
    void webLink(const QString& link);
    void openAndPlay();

    Parts m_parts;
};

} // namespace tonvik
