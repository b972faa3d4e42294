#include "app/Player.h"

#include "app/Commands.h"
#include "app/Lifecycle.h"
#include "cover/CoverArt.h"
#include "mediainfo/MediaInfo.h"
#include "playback/Playback.h"
#include "playlist/PlaylistOps.h"
#include "scheduler/Scheduler.h"
#include "skin/BitmapText.h"
#include "skin/Buttons.h"
#include "skin/SkinLoader.h"
#include "skin/Sliders.h"
#include "skin/WindowDrag.h"

namespace tonvik {

Player::Player(const Services& services)
{
    core.svc = services;
    m_skin = std::make_unique<SkinLoader>(core);
    m_text = std::make_unique<BitmapText>(core);
    m_buttons = std::make_unique<Buttons>(core);
    m_sliders = std::make_unique<Sliders>(core);
    m_drag = std::make_unique<WindowDrag>(core);
    m_playlist = std::make_unique<PlaylistOps>(core);
    m_playback = std::make_unique<Playback>(core);
    m_mediainfo = std::make_unique<MediaInfo>(core);
    m_cover = std::make_unique<CoverArt>(core);
    m_scheduler = std::make_unique<Scheduler>(core);
    m_commands = std::make_unique<Commands>(core);
    m_lifecycle = std::make_unique<Lifecycle>(core);
    core.skin = m_skin.get();
    core.text = m_text.get();
    core.buttons = m_buttons.get();
    core.sliders = m_sliders.get();
    core.drag = m_drag.get();
    core.playlist = m_playlist.get();
    core.playback = m_playback.get();
    core.mediainfo = m_mediainfo.get();
    core.cover = m_cover.get();
    core.scheduler = m_scheduler.get();
    core.commands = m_commands.get();
    core.lifecycle = m_lifecycle.get();

    core.Timer1.setInterval(25);
    core.Timer2.setInterval(200);
    QObject::connect(&core.Timer1, &QTimer::timeout, [this] { m_playback->MonitorTick(); });
    QObject::connect(&core.Timer2, &QTimer::timeout, [this] { m_scheduler->Tick(); });
    core.Timer2.start(); // the clock runs for the whole life of the window
}

Player::~Player()
{
    core.Timer1.stop();
    core.Timer2.stop();
}

} // namespace tonvik
