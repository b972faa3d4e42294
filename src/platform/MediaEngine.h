#pragma once
#include <QObject>
#include <QString>
#include <memory>

namespace tonvik {

// One media engine for the whole run: one open at a time, answered later.
// Every call runs on the UI thread, returns at once (or after a short bounded
// wait) and never runs events; what the engine learns arrives as signals from
// the event loop.
class MediaEngine : public QObject {
    Q_OBJECT
public:
    ~MediaEngine() override; // the file is closed at once

    // Starts opening the file or address (what played before is dropped) and
    // answers with opened or failed. Another open or a stop drops the open
    // under way, which then says nothing more.
    virtual void open(const QString& pathOrAddress) = 0;
    virtual bool opening() const = 0;
    // The name the player shows for what the next open plays: the sound
    // server's stream takes it (the desktop's mixer lists it by this name).
    virtual void setShownName(const QString& name) { (void)name; }
    virtual double position() = 0; // seconds, within [0, Duration]
    virtual void setPosition(double seconds) = 0;
    virtual void setRate(double rate) = 0; // 0.5 .. 1.5, pitch kept
    virtual double duration() = 0;         // seconds; 0 when unknown or live
    // Play and pause while opening choose how the open ends.
    virtual void play() = 0;
    virtual void pause() = 0;
    // Ends the sound and the open under way, closes the file.
    virtual void stop() = 0;
    // What plays on without a gap ("" for nothing) after the open stream, or
    // after the last one nextTaken told of: told ahead, taken up by the engine
    // near the end; nextStarted says when it is heard. A plan told before a
    // later nextTaken arrived is dropped. Each open and stop forgets it.
    virtual void setNext(const QString& pathOrAddress) { (void)pathOrAddress; }
    // False when a local file plainly cannot play (its first bytes are of no
    // type the engine reads): such an entry is not planned to follow another.
    virtual bool playable(const QString& path) const
    {
        (void)path;
        return true;
    }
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

signals:
    // The open is done: the stream stands paused at its start.
    void opened(double duration);
    void failed(const QString& reason);
    // After the open: the stream played to its end, or broke off.
    void ended();
    void error(const QString& reason);
    // A stream set by setNext is given to the pipeline, to follow the one
    // before it: what follows it may be told now (a short stream asks for its
    // own next before it is heard).
    void nextTaken(const QString& pathOrAddress);
    // The oldest stream taken plays now, on the same pipeline.
    void nextStarted();
    // The stream set by setNext could not be played; the current one broke
    // off with it, at position().
    void nextFailed(const QString& reason);
};

class MediaEngineFactory {
public:
    virtual ~MediaEngineFactory() = default;
    // A new engine object, or nullptr when none can be made.
    virtual std::unique_ptr<MediaEngine> create() = 0;
};

} // namespace tonvik
