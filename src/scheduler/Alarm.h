#pragma once
#include "scheduler/AlarmTone.h"
#include "playback/PlayableSearch.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace tonvik {
namespace fakes {
struct StateAccess; // tests shorten the limits
}
struct Config;
class AlarmFade;
class MediaEngineFactory;
class Playback;
class Playlist;
class PlaylistOps;
class ProgramDirs;
class SinkLevels;
class WaveVolume;

// What an on time and an off time do to playback: the preset's playlist
// started under a fade-in, the tone when nothing plays, the desktop's sink
// raised while it sounds, the fade-out at the off time; and the on/off page's
// Test.
class Alarm : public QObject {
    Q_OBJECT
    friend struct fakes::StateAccess;

public:
    static constexpr int kFadeOutMs = 10000;    // at most; never longer than the fade-in
    static constexpr int kMaxFadeSeconds = 600; // a slow wake
    static constexpr int kStartLimitMs = 15000; // an on time that plays nothing by then sounds the tone
    static constexpr int kTestFadeMs = 5000;
    static constexpr int kTestMs = 20000;
    static constexpr double kQuietSink = 0.2; // a desktop below this is raised for an alarm

    // What it uses; the sink levels may be missing.
    struct Parts {
        const Config& cfg;
        const ProgramDirs& dirs;
        MediaEngineFactory& engines; // the tone's
        WaveVolume& volume;
        SinkLevels* sink;
        Playback& playback;
        PlaylistOps& playlist;
        const Playlist& pl;
        AlarmFade& fade;
    };
    explicit Alarm(const Parts& parts);

    // Runs once, when it is known, with false when nothing was started (music
    // playing already, the user's own start or stop came first, or no sound
    // at all).
    using Started = std::function<void(bool)>;
    void switchOn(int preset, const Started& then = {});
    void switchOff();
    // The alarm is over (its sound stopped, or shut-down): the tone stops and
    // the desktop's sink goes back to what it was.
    void end();
    // One clock tick, after the fade's step: the tone follows the level, and
    // the alarm ends once nothing of it sounds.
    void tick();
    bool on() const { return m_on; }
    bool tonePlaying() const { return m_tone.playing(); }

    // The entry's on time now, with a short fade; it stops after kTestMs or
    // at stopTest.
    void test(const QString& entry);
    void stopTest();
    bool testing() const { return m_testing; }

    // The n-th playlist (1-based) that the Visual Playlist Selector lists for
    // the VisPLPath folder; "" when there is none.
    QString presetPlaylist(int n) const;

signals:
    void statusShown(const QString& text); // what the alarm did, for the status label
    void silent(const QString& why);       // an on time with no sound output at all

private:
    int fadeInMs() const;
    void start(int preset, int fadeMs, const Started& then);
    void afterStart(const PlayableSearch& found, float target, const Started& then);
    bool soundTone();
    void toneSilent(const QString& why);
    void begin();

    const Config& m_cfg;
    const ProgramDirs& m_dirs;
    SinkLevels* m_sink;
    Playback& m_playback;
    PlaylistOps& m_playlist;
    const Playlist& m_pl;
    AlarmFade& m_fade;
    AlarmTone m_tone;
    QTimer m_startLimit; // a dead stream's open is given up
    int m_startLimitMs = kStartLimitMs;
    bool m_startGivenUp = false;
    QTimer m_testEnd;
    bool m_testing = false;
    bool m_on = false;
};

} // namespace tonvik
