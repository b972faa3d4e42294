#pragma once
// The media controls' view of the player: its state read from the subsystems,
// its changes cued by their signals, and every request running what the
// face's own buttons and sliders run.
#include "app/MprisPort.h"

namespace tonvik {
class Player;

class PlayerPort : public MprisPort {
    Q_OBJECT
public:
    explicit PlayerPort(Player& c);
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

    Player& m_player;
    // A cover embedded in a music file, saved as a picture the desktop can show.
    mutable QString m_artFor, m_artFile;
    mutable int m_artCount = 0;
};

} // namespace tonvik
