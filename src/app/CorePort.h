#pragma once
// The media controls' view of the player, over the main window's state: every
// request runs what the face's own buttons and sliders run.
#include "app/MprisPort.h"

namespace tonvik {
class Player;

class CorePort : public MprisPort {
    Q_OBJECT
public:
    explicit CorePort(Player& c);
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
    Player& c;
};

} // namespace tonvik
