#pragma once
// The composition root: the whole player without its windows. It builds every
// subsystem and hands each the collaborators it needs by reference; the
// program makes one, tests make one with fakes.
#include "app/Commands.h"
#include "app/Lifecycle.h"
#include "common/Config.h"
#include "common/Twips.h"
#include "common/WindowHooks.h"
#include "cover/CoverArt.h"
#include "mediainfo/MediaInfo.h"
#include "platform/Services.h"
#include "playback/Playback.h"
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

    const Services svc;
    Config cfg;
    Twips twips;
    WindowHooks win;
    Face face;
    Playlist pl;

    MediaInfo mediainfo;
    CoverArt cover;
    Playback playback;
    PlaylistOps playlist;
    Scheduler scheduler;
    BitmapText text;
    Buttons buttons;
    Sliders sliders;
    WindowDrag drag;
    SkinLoader skin;
    FaceBinder binder;
    Commands commands;
    Lifecycle lifecycle;

    // The main window may be hidden only while something can bring it back:
    // the tray icon, or a second start of the program.
    bool secondStartShows = false;
    bool mayHide() const;
    void hideMain();
};

} // namespace tonvik
