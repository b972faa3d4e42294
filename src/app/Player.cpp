/*
 * Wires the subsystems into one working player. The constructor builds them in dependency order
 * and then joins them by signals: button codes run as commands, playlist changes steer playback,
 * playback events choose the gain, and scheduler requests reach the window's lifecycle. Settings
 * for sound load and the clock starts only after these connections stand. The destructor stops the
 * monitor and the clock before any part is destroyed.
 */
#include "app/Player.h"

#include "platform/Tray.h"

namespace tonvik {

// Members are built in the order the class declares them, whatever the order here, so a part may
// use in its constructor only parts declared above it.
Player::Player(const Services& s)
    : m_services(s),
      m_cover(*s.dialogs, *s.dirs, m_win),
      m_playback(m_pl, m_mediainfo, m_cover, m_config.values(), *s.engines, *s.volume, *s.dialogs),
      m_sound(*s.settings, s.sound),
      m_playlist(m_pl, m_config, *s.settings, *s.dialogs, m_cover),
      m_scheduler({m_config, *s.dirs, *s.clock, *s.dialogs, *s.inhibitor, *s.engines, *s.volume, s.sink, s.wake,
                   m_playback, m_playlist, m_pl}),
      m_text(m_face, m_config.values(), *s.clock),
      m_buttons(m_face),
      m_sliders(m_face, m_playback),
      m_drag(m_face, m_config.values(), m_twips, *s.screen, *s.windows, m_win, m_buttons),
      m_skin(m_face, m_config, *s.dirs, m_twips, *s.screen, *s.dialogs, m_sliders, m_playback),
      m_binder(m_face, m_config.values(), *s.clock, m_playback, m_scheduler, m_mediainfo, m_cover, m_playlist, m_text,
               m_sliders, m_skin, m_win),
      m_lifecycle({m_config, m_twips, m_face, m_win, *s.settings, *s.dialogs, *s.screen, *s.tray, *s.volume, *s.dirs,
                   *s.windows, m_playback, m_pl, m_playlist, m_text, m_scheduler, m_skin, m_binder, m_cover}),
      m_commands({m_face, m_twips, *s.launcher, *s.dialogs, m_win, m_playback, m_playlist, m_skin, m_binder, m_buttons,
                  m_cover, m_lifecycle})
{
    // Player is no QObject, so each connection names a subsystem as its context and ends when that
    // subsystem goes.
    QObject::connect(&m_buttons, &Buttons::command, &m_buttons,
                     [this](int16_t code) { m_commands.run(Command(code)); });
    QObject::connect(&m_playlist, &PlaylistOps::cleared, &m_playback, [this] { m_playback.selectTrack(1); });
    QObject::connect(&m_playlist, &PlaylistOps::entryAdded, &m_playback, [this] { m_playback.ensureTrack(); });
    QObject::connect(&m_playlist, &PlaylistOps::playRequested, &m_playback, &Playback::playEntry);
    // The automatic ReplayGain mode's choice: before the engine opens a track,
    // and again as a track that followed without a gap starts.
    auto chooseGain = [this] {
        const PlaybackState& st = m_playback.state();
        // Tracks count from 1 and rows from 0: track 5 is row 4. The last argument is true only
        // while neither shuffle nor random is on.
        m_sound.trackStarting(m_pl, st.current - 1, !st.shuffle && !st.random);
    };
    QObject::connect(&m_playback, &Playback::trackOpening, &m_sound, chooseGain);
    QObject::connect(&m_playback, &Playback::trackStarted, &m_sound, chooseGain);
    // The gain of a track that follows without a gap is chosen when it is
    // planned, so the filter takes it up at that track's first sound.
    QObject::connect(&m_playback, &Playback::nextPlanned, &m_sound, [this](int16_t n) {
        const PlaybackState& st = m_playback.state();
        m_sound.trackQueued(m_pl, n - 1, !st.shuffle && !st.random);
    });
    // The scheduler is built before the lifecycle, which takes a reference to it; a signal lets it
    // call back without needing one in return.
    QObject::connect(&m_scheduler, &Scheduler::bringBackRequested, &m_scheduler, [this] { m_lifecycle.bringBack(); });
    QObject::connect(&m_scheduler, &Scheduler::hideRequested, &m_scheduler, [this] { m_lifecycle.hideMain(); });
    QObject::connect(&m_scheduler, &Scheduler::alarmSilent, &m_scheduler,
                     [this](const QString& why) { m_services.tray->setTip(QStringLiteral("Tonvik Pro: ") + why); });
    m_sound.load();
    m_scheduler.startClock();
}

Player::~Player()
{
    // Both must stop while all members still exist: the lifecycle, which the scheduler's signals
    // call, is destroyed before the scheduler.
    m_playback.stopMonitor();
    m_scheduler.stopClock();
}

} // namespace tonvik
