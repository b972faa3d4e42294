#pragma once
#include <QString>
#include <memory>

namespace tonvik {

// One media engine object: made for every track start, released at every stop.
// Every call runs on the UI thread and every wait inside is bounded.
class MediaEngine {
public:
    virtual ~MediaEngine() = default; // release: the file is closed at once
    // Builds the whole chain for the file or address and prerolls it. On
    // failure returns false with the engine's short reason in `error`.
    virtual bool open(const QString& pathOrAddress, QString* error = nullptr) = 0;
    // The name the player shows for what the next open plays: the sound
    // server's stream takes it (the desktop's mixer lists it by this name).
    virtual void setShownName(const QString& name) { (void)name; }
    // Called from inside open's wait (whatever that wait lets run): the
    // open gives up at once and open returns false.
    virtual void cancelOpen() = 0;
    virtual double position() = 0; // seconds, within [0, Duration]
    virtual void setPosition(double seconds) = 0;
    virtual void setRate(double rate) = 0; // 0.5 .. 1.5, pitch kept
    virtual double duration() = 0;         // seconds; 0 when unknown or live
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    // The player's own level per channel, 0..1 on the desktop mixer's scale,
    // and its mute: with a sound server this is the player's stream there,
    // without one a gain on its sound. Taken before and while playing.
    virtual void setLevels(double left, double right, bool muted) = 0;
    // True once for each change the sound server made to the stream (the
    // desktop's mixer, a volume applet), with the stream's level and mute as
    // they are now. Changes the player made itself are not reported.
    virtual bool takeOutsideLevel(double& level, bool& muted) = 0;
    // True once for each change of what a network stream says it plays: its
    // own title (a radio's song) and the station's name, "" where not told.
    virtual bool takeStreamTitle(QString& title, QString& station)
    {
        (void)title;
        (void)station;
        return false;
    }
    // True once the stream ended or failed while playing (decode error, drop).
    virtual bool finished() = 0;
    virtual QString lastError() const = 0;
};

class MediaEngineFactory {
public:
    virtual ~MediaEngineFactory() = default;
    // A new engine object, or nullptr when none can be made.
    virtual std::unique_ptr<MediaEngine> create() = 0;
};

} // namespace tonvik
