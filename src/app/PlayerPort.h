#pragma once
// The media controls' view of the player: its state read from the subsystems,
// its changes cued by their signals, and every request running what the
// face's own buttons and sliders run.
#include "app/CommandLine.h"
#include "app/MprisPort.h"

namespace tonvik {
class CoverArt;
class FaceBinder;
class MediaInfo;
class Playlist;
class Sliders;

class PlayerPort : public MprisPort {
    Q_OBJECT
public:
    struct Parts {
        PlayerControls controls;
        const Playlist& pl;
        const CoverArt& cover;
        const MediaInfo& mediainfo;
        FaceBinder& binder;
        Sliders& sliders;
    };
    explicit PlayerPort(const Parts& parts);
    ~PlayerPort() override;
    MprisState state() const override;
    void remote(Remote r) override;
    void seekTo(double seconds) override;
    void setRate(double rate) override;
    void setVolume(double volume) override;
    void setRepeat(bool on) override;
    void setShuffle(bool on) override;
    void open(const QString& path) override;
    void raise() override;
    void quit() override;

private:
    QString artUrl() const;

    Parts m_parts;
    // A cover embedded in a music file, saved as a picture the desktop can show.
    mutable QString m_artFor, m_artFile;
    mutable int m_artCount = 0;
};

} // namespace tonvik
