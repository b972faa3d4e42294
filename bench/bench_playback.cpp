// One playback-monitor tick while a track plays and the shown time stays the
// same (39 of every 40 ticks): position read, time text compared, slider moved.
#include "fakes/TestPlayer.h"
#include "playback/Playback.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tonvik;

void BM_MonitorTickWithoutTextChange(benchmark::State& state)
{
    fakes::TestPlayer t;
    Player& c = t.p();
    c.pl().append(QStringLiteral("a"), t.write(QStringLiteral("a.wav"), "data"));
    c.face().sliderGeometry[1].trackW = 100;
    c.playback().setRate(0.5f);
    c.playback().play();
    auto* e = static_cast<fakes::FakeEngine*>(c.playback().engine());
    e->at = 50.0;
    c.playback().monitorTick(); // shows "0:50" once

    int i = 0;
    for (auto _ : state) {
        e->at = 50.0 + (i++ & 15) * 0.025; // stays within the shown second
        c.playback().monitorTick();
    }
    c.playback().stopMonitor();
}
BENCHMARK(BM_MonitorTickWithoutTextChange);

} // namespace
