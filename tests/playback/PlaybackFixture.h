#pragma once
// A player on fakes with a few media files in its folder, for driving track
// starts and monitor ticks by hand.
#include "app/Core.h"
#include "common/Paths.h"
#include "fakes/TestPlayer.h"
#include "playback/Playback.h"

#include <gtest/gtest.h>

namespace tonvik::testing {

class PlaybackFixture : public ::testing::Test {
protected:
    PlaybackFixture()
    {
        // As start-up leaves them: full volume, centre, normal rate; a skin
        // with a position slider.
        c.face.SldDef[2].Value = 1;
        c.face.SldDef[3].Value = 0.5f;
        c.face.SldDef[5].Value = 0.5f;
        c.face.SldDef[1].TrackW = 100;
    }

    // Writes a file and appends it to the playlist; returns its path.
    QString add(const QString& file, const QByteArray& bytes = "data")
    {
        QString p = t.write(file, bytes);
        c.pl.append(StripExt(file), p);
        return p;
    }
    void play(int n)
    {
        c.st.TNum = int16_t(n);
        pb.PlayIt();
    }
    fakes::FakeEngine* eng() { return static_cast<fakes::FakeEngine*>(pb.engine()); }
    QStringList& calls() { return t.engines.log.calls; }
    // One monitor tick with the engine at the given position.
    void tickAt(double pos)
    {
        if (eng())
            eng()->position = pos;
        pb.MonitorTick();
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            pb.MonitorTick();
    }

    fakes::TestPlayer t;
    Core& c = t.core();
    Playback& pb = *c.playback;
};

} // namespace tonvik::testing
