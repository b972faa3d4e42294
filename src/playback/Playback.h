#pragma once
#include "common/MonitorHold.h"
#include "playback/PlayableSearch.h"
#include "playback/PlaybackState.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>

namespace tonvik {
namespace fakes {
struct StateAccess; // tests set up a state directly
}
struct Config;
class CoverArt;
class Dialogs;
class MediaEngine;
class MediaEngineFactory;
class MediaInfo;
class Playlist;
class WaveVolume;

// Track start, transport and audio controls, and the playback monitor
// (m_monitor: 100 ms while a track plays, 25 ms for a counted picture or an
// A-B loop). It owns what plays and says what happened through its signals;
// it knows nothing of skins. One engine serves the whole run and answers an
// open later: a track is idle, opening, playing or paused. A request during an
// open has one meaning: a stop drops the open, a new track start replaces it,
// and play of what is opening does nothing.
class Playback : public QObject, public HoldableMonitor {
    Q_OBJECT
    friend struct fakes::StateAccess;

public:
    Playback(Playlist& pl, MediaInfo& info, CoverArt& cover, const Config& cfg, MediaEngineFactory& engines,
             WaveVolume& volume, Dialogs& dialogs);
    ~Playback() override;

    const PlaybackState& state() const { return m_state; }

    // Starts entry current; nothing while a track opens.
    void play();
    // selectTrack(n), then play: the user chose an entry.
    void playEntry(int16_t n);
    // Starts entry current or, when it cannot be played, the entries after it,
    // each at most once, until one plays. With wrap the first entries follow
    // the last (an alarm must find something); without, the end of the list
    // ends the search the way it ends playback. The status names the entries
    // skipped. `then` runs once with what the search found, when it is known
    // (cancelled: a stop or another start came first).
    using SearchDone = std::function<void(const PlayableSearch&)>;
    void playFirstPlayable(bool wrap, SearchDone then = {});
    void stop();
    void togglePause();
    void playPause();
    void reverse();
    void forward();
    void nextTrack();
    void prevTrack();
    void playFrom(int32_t seconds);
    void setRate(float value);
    void setBalance(float value);
    // The device's level for the volume knob's value (no knob moves).
    void setWaveVolume(float level);
    float getWaveVolume();
    // The user's volume: the knob's value, the device and the level bar follow.
    void setVolume(float level);
    // The desktop's mixer moved the player's level: the knob follows.
    void followDeviceVolume();
    void volumeStep(int16_t delta);
    void toggleMute();
    // Takes up a change the sound server made to the playing stream (the
    // desktop's mixer): the knob, its level bar and the mute follow it.
    void followStream();
    // setBShown: the skin has a button of its own for the B point.
    void repeatAb(bool setBShown);
    void setRepeatB();
    void releaseEngine();
    void monitorTick(); // one m_monitor tick

    // A track is being opened: its answer is still to come.
    bool opening() const { return m_phase == Phase::Opening; }
    // The engine holds an open stream (playing or paused).
    bool streamOpen() const { return m_phase == Phase::Open; }

    // The entry the next play starts (1-based).
    void selectTrack(int16_t n);
    // A first entry was added to a list that had none chosen.
    void ensureTrack();
    void toggleIntro();
    void toggleStopAfterTrack();
    void toggleRepeat();
    void toggleShuffle(); // both shuffle flags negated
    void toggleShowsRemaining();
    // Start-up: every mode off, the knobs' start values, the volume read from the device.
    void resetModes();
    void adoptLevels();
    // The mute and the level it keeps, as stored at the last exit.
    void restoreMute(bool muted, int16_t savedPercent)
    {
        m_state.mute = muted;
        m_state.savedVolume = savedPercent;
    }
    void seedShuffle(uint32_t seed) { m_rng.seed(seed); }
    // What display 1 shows while the position knob is dragged.
    void showTime(int32_t seconds) { m_state.timeShown = seconds; }

    // The playback monitor runs from a track start until nothing plays; the
    // program start turns it on once, shut-down off.
    void startMonitor() { m_monitor.start(); }
    void stopMonitor() { m_monitor.stop(); }
    bool monitorRunning() const { return m_monitor.isActive(); }

    // The one engine, made at the first track start; nullptr before.
    MediaEngine* engine() const { return m_engine.get(); }
    const Config& config() const { return m_cfg; }
    // Something plays right now: a missing file or a kind that is not played
    // leaves Playing set with nothing behind it.
    bool sounding() const;
    // Opens the file again and goes on at the position, paused when it was
    // (used by the tag writer). `then` runs once: true when it plays again,
    // false when it failed or another start or a stop came first.
    void resumeAt(const QString& path, double position, std::function<void(bool)> then);
    // A tag save gave the file a new title: its list rows and, when it is
    // the song, the title strip take it at once.
    void renameSong(const QString& path, const QString& name);

signals:
    void trackChanging();                                   // the old track is gone
    void trackOpening(const QString& name, int16_t number); // before the engine opens it
    void songRenamed(const QString& name);                  // the song's tag title changed
    void trackStarted(double length);
    // Entry n (1-based) follows the playing track without a gap when it ends.
    void nextPlanned(int16_t n);
    void trackFailed(const QString& why); // or the entries passed over
    void openEnded();                     // an open answered, failed or was dropped
    void stopped();
    void stateChanged(); // playing, paused, the modes, mute, A-B
    void timeShown(int32_t seconds, bool remaining);
    void positionChanged(float fraction);
    void rateChanged(float rate);
    void balanceChanged(float value);
    void volumeChanged(float level);  // the user's level
    void volumeFollowed(float level); // the desktop's mixer's level
    void levelsReset();

private:
    void hold() override;
    void release() override;

    enum class Phase { Idle, Opening, Open };
    // What an open under way is for.
    struct OpenFor {
        bool resume = false; // the tag writer's reopen, at a position
        double position = 0;
        std::function<void(bool)> resumed;
        bool seek = false; // a seek asked during the open: the track starts at position
    };
    struct Search {
        bool active = false;
        bool wrap = false;
        int tries = 0;
        PlayableSearch found;
        SearchDone then;
    };

    void advance();
    // Writes the time the position gives, when its text changed.
    void announceTime(bool remaining);
    // A network stream's tick: its title from its tags, its time counting up.
    void streamTick();
    void endStream();
    enum class Start { Played, Failed, Opening };
    Start startEntry(); // play's work
    // The names, tags, cover and face of entry current, up to its open;
    // Opening when the engine is to open it now.
    Start prepareEntry();
    // The entry that follows entry `after` without a gap, 0 for none.
    int gaplessNext(int after);
    bool playableNext(const QString& path);
    // The entry the shuffle plays next: drawn ahead for the gapless plan, or
    // now; either way used once.
    int takeShuffleDraw();
    // Tells the engine the entry that follows without a gap, after the last
    // one it took: made again on what changes it (a track start, a take, the
    // modes, the list, the current entry), never on a tick.
    void planNext();
    // nextPlanned for the plan, once the entry before it is heard: the sound
    // filter gives its gain choice to the next stream start it sees, and a
    // stream taken but not heard has begun there already.
    void announcePlan();
    void onNextTaken(const QString& path);
    // The engine has the next entry lined up on the pipeline, where a seek (a
    // position, a rate) switches to it at once and asks for the one after:
    // true when the track is opened again at `at` instead.
    bool reopenLinedUp(double at);
    void reopenAt(double at); // the same track, on at the position, as it was
    // The entry with the path, looked for from the one after `after` on.
    int entryOf(const QString& path, int after) const;
    void onNextStarted();
    void onNextFailed();
    // True when entry i is a file that is not there; its name is then marked.
    bool markIfMissing(int i);
    // Asks the engine to open the file (made at the first open). Failed when
    // there is no engine; otherwise its answer comes to onOpened/onOpenFailed.
    Start beginOpen(const QString& path);
    void onOpened();
    void onOpenFailed(const QString& why);
    void onStreamEnded();
    // Drops an open under way and a search, whose continuations hear so.
    void dropOpen();
    void searchStep();
    void finishSearch();
    void stopSound(); // stop's work, without touching an open or a search
    static int16_t stepCurrent(int16_t t, int delta);
    void engineFailed();
    // The player's levels and mute onto an engine's stream.
    void applyLevels(MediaEngine* e);
    float startRate() const;
    // Where a seek to `seconds` lands in a track of m_state.songLength.
    double seekTarget(double seconds) const;

    Playlist& m_pl;
    MediaInfo& m_info;
    CoverArt& m_cover;
    const Config& m_cfg;
    MediaEngineFactory& m_engines;
    WaveVolume& m_volume;
    Dialogs& m_dialogs;

    PlaybackState m_state;
    QTimer m_monitor;
    int m_holds = 0;
    std::mt19937 m_rng;    // shuffle; seeded at start-up from the time of day
    int m_shuffleDraw = 0; // the shuffle's next entry, drawn ahead; 0: none
    std::unique_ptr<MediaEngine> m_engine;
    Phase m_phase = Phase::Idle;
    OpenFor m_openFor;
    Search m_search;
    struct Planned {
        int entry = 0; // 1-based; 0 for nothing
        QString path;
        bool told = false; // nextPlanned was sent for it
    };
    Planned m_planned;          // what the engine plays on with
    QList<Planned> m_taken;     // taken by the engine, not heard yet, in order
    QSet<QString> m_brokenNext; // planned once and failed: the next open goes the normal way
    QString m_checkedNext;      // the last file the engine found playable
    QString m_lastTimeText;
    int32_t m_lastTimeShown = -1; // what m_lastTimeText says, to skip making it again
    bool m_lastTimeRemaining = false;
    QString m_streamName;     // what a playing stream's entry is called without its song
    bool m_timedPlay = false; // a picture entry is being counted by the monitor
};

} // namespace tonvik
