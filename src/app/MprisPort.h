#pragma once
// What the desktop's media controls (MPRIS2 on the session bus) see of the
// player and ask of it. The D-Bus side knows only this; the composition root
// gives it an implementation over the player.
#include "app/RemoteControl.h"

#include <QObject>
#include <QString>

namespace tonvik {

struct MprisState {
    enum class Status { Stopped, Playing, Paused };
    Status status = Status::Stopped;
    bool repeat = false, shuffle = false;
    double rate = 1;     // 0.5 to 1.5
    double volume = 0;   // 0 to 1, the player's own level
    double position = 0; // seconds
    double length = 0;   // seconds; 0 for a stream
    int track = 0;       // 1-based entry; 0 for none
    int count = 0;       // entries in the playlist
    QString title, artist, album, url, artUrl;
    QString albumArtist, genre;
    int trackNumber = 0; // from the tag; 0 for none
    int starts = 0;      // track starts so far: a new start is no seek

    bool canSeek() const { return status != Status::Stopped && length > 0; }
};

class MprisPort : public QObject {
    Q_OBJECT
public:
    virtual MprisState state() const = 0;
    virtual void remote(Remote r) = 0;
    virtual void seekTo(double seconds) = 0;
    virtual void setRate(double rate) = 0;
    virtual void setVolume(double volume) = 0;
    virtual void setRepeat(bool on) = 0;
    virtual void setShuffle(bool on) = 0;
    virtual void open(const QString& path) = 0; // replaces the playlist and plays
    virtual void raise() = 0;
    virtual void quit() = 0;

signals:
    // Something of the state may have changed.
    void changed();
};

} // namespace tonvik
