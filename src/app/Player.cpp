#include "app/Player.h"

#include "platform/Tray.h"

namespace tonvik {

Player::Player(const Services& s)
    : svc(s),
      cover(*s.dialogs, win),
      playback(pl, mediainfo, cover, cfg, *s.engines, *s.volume, *s.dialogs),
      playlist(pl, cfg, *s.settings, *s.dialogs, cover),
      scheduler(cfg, s, playback, playlist, pl),
      text(face, cfg, *s.clock),
      buttons(face),
      sliders(face, playback),
      drag(face, cfg, twips, *s.screen, *s.windows, win, buttons),
      skin(face, cfg, twips, *s.screen, *s.dialogs, sliders, playback),
      binder(face, cfg, *s.clock, playback, scheduler, mediainfo, cover, playlist, text, sliders, skin, win),
      commands(*this),
      lifecycle(*this)
{
    QObject::connect(&buttons, &Buttons::command, &buttons, [this](int16_t code) { commands.run(Command(code)); });
    QObject::connect(&playlist, &PlaylistOps::cleared, &playback, [this] { playback.selectTrack(1); });
    QObject::connect(&playlist, &PlaylistOps::entryAdded, &playback, [this] { playback.ensureTrack(); });
    QObject::connect(&playlist, &PlaylistOps::playRequested, &playback, &Playback::playEntry);
    QObject::connect(&scheduler, &Scheduler::bringBackRequested, &scheduler, [this] { lifecycle.bringBack(); });
    QObject::connect(&scheduler, &Scheduler::hideRequested, &scheduler, [this] { hideMain(); });
    QObject::connect(&scheduler, &Scheduler::alarmSilent, &scheduler,
                     [this](const QString& why) { svc.tray->setTip(QStringLiteral("Tonvik Pro: ") + why); });
    scheduler.startClock();
}

Player::~Player()
{
    playback.stopMonitor();
    scheduler.stopClock();
}

bool Player::mayHide() const
{
    return secondStartShows || svc.tray->available();
}

void Player::hideMain()
{
    if (win.setMainVisible && mayHide())
        win.setMainVisible(false);
}

} // namespace tonvik
