#pragma once
// A player on fakes with a few media files in its folder, for driving track
// starts and monitor ticks by hand.
#include "app/Player.h"
#include "common/Paths.h"
#include "fakes/TestPlayer.h"
#include "playback/Playback.h"

#include <gtest/gtest.h>

namespace tonvik::testing {

class PlaybackFixture : public ::testing::Test {
public:
    PlaybackFixture()
    {
        // As start-up leaves them: full volume, centre, normal rate; a skin
        // with a position slider.
        c.playback().setVolume(1);
        c.playback().setBalance(0.5f);
        c.playback().setRate(0.5f);
        t.track(Slider::Position).trackW = 100;
    }

    QString add(const QString& file, const QByteArray& bytes = "data") { return t.add(file, bytes); }
    void play(int n) { t.play(n); }
    fakes::FakeEngine* eng() { return t.engine(); }
    QStringList& calls() { return t.engines.log.calls; }
    void tickAt(double pos) { t.tickAt(pos); }
    void ticks(int n) { t.ticks(n); }

    fakes::TestPlayer t;
    Player& c = t.p();
    Playback& pb = c.playback();
};

} // namespace tonvik::testing
