#pragma once
// The composition root: the whole player without its windows. It builds every
// subsystem and hands each the collaborators it uses by reference; the program
// makes one and gives its windows the parts they use, tests make one with fakes.
#include "app/Commands.h"
#include "app/Lifecycle.h"
#include "common/ConfigOwner.h"
#include "common/Twips.h"
#include "common/WindowHooks.h"
#include "cover/CoverArt.h"
#include "mediainfo/MediaInfo.h"
#include "platform/Services.h"
#include "playback/Playback.h"
#include "playback/SoundControl.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistOps.h"
#include "scheduler/Scheduler.h"
#include "skin/BitmapText.h"
#include "skin/Buttons.h"
#include "skin/Face.h"
#include "face/FaceBinder.h"
#include "skin/SkinLoader.h"
#include "skin/Sliders.h"
#include "skin/WindowDrag.h"

namespace tonvik {

class Player {
public:
    // Every service must be given.
    explicit Player(const Services& services);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The parts, for the program's wiring and the tests' front door.
    const Services& svc() const { return m_services; }
    ConfigOwner& config() { return m_config; }
    const Config& cfg() const { return m_config.values(); }
    Twips& twips() { return m_twips; }
    WindowHooks& win() { return m_win; }
    Face& face() { return m_face; }
    Playlist& pl() { return m_pl; }
    MediaInfo& mediainfo() { return m_mediainfo; }
    CoverArt& cover() { return m_cover; }
    Playback& playback() { return m_playback; }
    SoundControl& sound() { return m_sound; }
    PlaylistOps& playlist() { return m_playlist; }
    Scheduler& scheduler() { return m_scheduler; }
    BitmapText& text() { return m_text; }
    Buttons& buttons() { return m_buttons; }
    Sliders& sliders() { return m_sliders; }
    WindowDrag& drag() { return m_drag; }
    SkinLoader& skin() { return m_skin; }
    FaceBinder& binder() { return m_binder; }
    Lifecycle& lifecycle() { return m_lifecycle; }
    Commands& commands() { return m_commands; }

private:
    const Services m_services;
    ConfigOwner m_config;
    Twips m_twips;
    WindowHooks m_win;
    Face m_face;
    Playlist m_pl;

    MediaInfo m_mediainfo;
    CoverArt m_cover;
    Playback m_playback;
    SoundControl m_sound;
    PlaylistOps m_playlist;
    Scheduler m_scheduler;
    BitmapText m_text;
    Buttons m_buttons;
    Sliders m_sliders;
    WindowDrag m_drag;
    SkinLoader m_skin;
    FaceBinder m_binder;
    Lifecycle m_lifecycle;
    Commands m_commands;
};

} // namespace tonvik
