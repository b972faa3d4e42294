#pragma once
// The whole player without its windows: the state of the main window and every
// subsystem wired together. The program makes one; tests make one with fakes.
#include "app/Core.h"

#include <memory>

namespace tonvik {

class Player {
public:
    explicit Player(const Services& services);
    ~Player();
    Core core;

private:
    std::unique_ptr<SkinLoader> m_skin;
    std::unique_ptr<BitmapText> m_text;
    std::unique_ptr<Buttons> m_buttons;
    std::unique_ptr<Sliders> m_sliders;
    std::unique_ptr<WindowDrag> m_drag;
    std::unique_ptr<PlaylistOps> m_playlist;
    std::unique_ptr<Playback> m_playback;
    std::unique_ptr<MediaInfo> m_mediainfo;
    std::unique_ptr<CoverArt> m_cover;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<Commands> m_commands;
    std::unique_ptr<Lifecycle> m_lifecycle;
};

} // namespace tonvik
