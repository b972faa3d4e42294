#pragma once
#include "platform/GaplessChain.h"
#include "platform/GstAudioOutput.h"
#include "platform/MediaEngine.h"
#include "platform/StreamFade.h"

#include <QTimer>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

typedef struct _GstElement GstElement;
typedef struct _GstBus GstBus;
typedef struct _GstMessage GstMessage;
typedef struct _GstTagList GstTagList;

namespace tonvik {

struct StreamReport;
class GstGaplessJoin;
class GstSoundFilter;

// GStreamer playbin, one pipeline for every track. Headless (TONVIK_HEADLESS set):
// fakesink sync=true for audio and video. Otherwise the sound goes to the
// desktop's sound server (pulsesink) when one answers, else to the card.
// The level is the server stream's own volume; on any other sink it is a
// volume element at the end of the engine's filter.
// GStreamer starts with the first engine, not with the program: its registry
// (a full plug-in scan on a first start) stays off the way to the first paint,
// and each decoder plug-in loads when a file needs it.
class GstEngineFactory : public MediaEngineFactory {
public:
    std::unique_ptr<MediaEngine> create() override;
    void setSoundFilter(GstSoundFilter* sound) { m_sound = sound; } // ReplayGain and equalizer, ahead of ours

private:
    GstSoundFilter* m_sound = nullptr;
};

// One playbin, kept for every open. Every call runs on the UI thread. A
// message on the bus only wakes the UI thread (a queued call); the bus is read
// there, so nothing of ours runs on a GStreamer thread but that wake.
class GstMediaEngine : public MediaEngine {
    Q_OBJECT
public:
    explicit GstMediaEngine(GstSoundFilter* sound = nullptr); // valid() tells whether playbin could be made
    ~GstMediaEngine() override;
    GstMediaEngine(const GstMediaEngine&) = delete;
    GstMediaEngine& operator=(const GstMediaEngine&) = delete;

    bool valid() const { return m_pipeline != nullptr; }

    void open(const QString& pathOrAddress) override;
    bool opening() const override
    {
        return m_phase == Phase::Opening || m_phase == Phase::Switching || m_openAfterFade.has_value();
    }
    void setShownName(const QString& name) override;
    // After the end of the stream, or an error while playing, this is exactly
    // Duration(): a failed track ends like one played through.
    double position() override;
    void setPosition(double seconds) override;
    void setRate(double rate) override;
    double duration() override;
    void play() override;
    void pause() override;
    void stop() override;
    void setNext(const QString& pathOrAddress) override;
    bool playable(const QString& path) const override;
    void setLevels(double left, double right, bool muted) override;
    bool takeOutsideLevel(double& level, bool& muted) override;
    bool takeStreamTitle(QString& title, QString& station) override;
    bool finished() override;
    QString lastError() const override { return m_lastError; }

    // Any thread: the UI thread reads the bus soon.
    void wake();
    // Any thread, from the bus: the message (taken over) is kept for the UI
    // thread, then it is woken.
    void post(GstMessage* msg);
    // A streaming thread, near the end of the stream: the next one, if told.
    void takeNext();
    // A streaming thread: once after a gapless switch, the rate the new
    // stream is to go on at.
    bool takeCarriedRate(double& rate);

private:
    enum class Phase { Idle, Opening, Switching, Open };
    GstElement* makeAudioFilter(bool ownLevel);
    // Reads the bus and takes in what it says; the signals wait for deliver.
    void drainBus();
    void dropMessages();
    void deliver();
    void openLimitReached();
    void failLater(const QString& why);
    void settleOpen();
    void handle(GstMessage* msg);
    // The facts of the stream that follows without a gap.
    void adoptNext(const QString& pathOrAddress);
    void forgetNext();
    void startStream(const QString& pathOrAddress); // what a new stream begins with
    void takeStreamTags(const GstTagList* tags);
    bool seekTo(double seconds, double rate);
    double queryPosition();   // asks the pipeline
    double runningPosition(); // asks it now and then while playing
    void reset();
    void beginOpen(const QString& pathOrAddress);
    // The sound server's stream fades: pause, stop and an open end the sound
    // heard on a ramp, a resume starts on one.
    bool fades() const { return m_serverStream; }
    bool sounding() const;
    void holdPaused();
    // The stream fades out and is then closed; an open waits for it.
    void fadeToClose();
    void closeFaded();
    // A user's track change in the running stream, after the fade: the
    // sink's stream stays, so the new track is heard sooner than after an open.
    bool canGoOn() const;
    bool switchTo(const QString& pathOrAddress);
    void switched();
    void sendLevels();
    void sendStreamVolume();
    bool setByUs(double volume);

    // What the sink last told of the stream's volume and mute; written on the
    // sound server's threads, read on ours.
    std::shared_ptr<StreamReport> m_reported;
    std::atomic<bool> m_wakePending{false};
    std::mutex m_messagesLock;
    std::deque<GstMessage*> m_messages; // guarded by m_messagesLock: what the bus said, in order
    QTimer m_openLimit;
    QString m_limitText; // what an open that runs out of time says
    Phase m_phase = Phase::Idle;
    // Signals to send once the bus has been read.
    bool m_openedPending = false, m_endedPending = false;
    int m_startsPending = 0; // gapless switches heard
    // The gapless next: planned here, taken on a streaming thread.
    GaplessChain m_chain;
    std::atomic<bool> m_carryRate{false}; // the next segment takes m_streamRate
    std::atomic<double> m_streamRate{1.0};
    QString m_nextFailedPending;
    bool m_nextBroke = false; // the next failed and took this stream with it
    QString m_failedPending, m_errorPending;

    GstElement* m_pipeline = nullptr;
    GstElement* m_pan = nullptr;
    GstElement* m_level = nullptr; // our volume element, for a sink that is no sound server stream
    GstElement* m_names = nullptr; // taginject: the shown name as the stream's title
    std::unique_ptr<GstGaplessJoin> m_join;
    GstBus* m_bus = nullptr;
    QString m_uri;
    QString m_lastError;
    bool m_rendered = false;
    bool m_canSeek = false; // local, not AU
    bool m_address = false; // a network stream: its tags name what plays
    QString m_streamTitle, m_station;
    bool m_streamTitleFresh = false;
    bool m_fresh = true; // at 0 since open, never run or moved
    bool m_finished = false;
    bool m_eos = false;
    double m_rate = 1.0;
    double m_duration = -1; // -1: not asked yet
    double m_lastPos = 0;
    bool m_running = false; // set to play, position moving
    int64_t m_anchorAt = 0; // monotonic µs of the last asked position; 0: ask next time
    double m_anchorPos = 0;
    uint32_t m_bitrate = 0; // from the stream's tags, bits per second
    bool m_nominalBitrate = false;
    qint64 m_bytes = 0;
    double m_levelL = 1, m_levelR = 1;
    bool m_muted = false;
    bool m_levelsSet = false;
    StreamFade m_fade{[this](double) { sendStreamVolume(); }};
    bool m_serverStream = false; // the sink is the sound server's stream
    bool m_held = false;         // paused after a fade: the next play fades in
    bool m_closing = false;      // fading out before the stream is closed
    std::optional<QString> m_openAfterFade;
    bool m_switchable = false;            // the fading stream can go on to the next track
    std::atomic<bool> m_ownFormat{false}; // the switch's track is not held to the sink's format
    QString m_switchPath;                 // the track a switch goes to
    bool m_silentUntilPlay = false;       // a switch's track runs at level 0 until play
    // The stream volumes we set lately, to tell the sink's echo of them from
    // a change made in the desktop's mixer; a fade sends one every few ms.
    struct Sent {
        double volume;
        int64_t at; // monotonic microseconds
    };
    Sent m_sent[96] = {};
    int m_sentNext = 0;
};

// The stream volume (mixer scale) and audiopanorama (method simple) setting
// that give two channel levels on the mixer's scale: the stream carries the
// larger level, the panorama lowers the other side's sound to its level.
struct PanSetting {
    double volume;   // 0..1, mixer (cubic) scale
    double panorama; // -1 (left only) .. 1 (right only)
};
PanSetting panForGains(double left, double right);

// GStreamer's start with the player's plug-in choices, once per process.
void initGstOnce();

// The address playbin is given: a file URI for a local path, an address as is
// (its scheme in lower case).
QString mediaUri(const QString& pathOrAddress);

} // namespace tonvik
