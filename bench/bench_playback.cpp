// One playback-monitor tick while a track plays and the shown time stays the
// same (39 of every 40 ticks): position read, time text compared, slider moved;
// and the search for something to play over a list of missing files.
#include "fakes/TestPlayer.h"
#include "playback/Playback.h"
#include "playback/PlayableSearch.h"
#include "playlist/Playlist.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tonvik;

void BM_MonitorTickWithoutTextChange(benchmark::State& state)
{
    fakes::TestPlayer t;
    Player& c = t.p();
    c.pl().append(QStringLiteral("a"), t.write(QStringLiteral("a.wav"), "data"));
    c.face().geometry(Slider::Position).trackW = 100;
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

// The search for something to play past 32,765 missing files to the last entry.
void BM_SkipSearchPastMissingEntries(benchmark::State& state)
{
    fakes::TestPlayer t;
    Player& c = t.p();
    QStringList names, paths;
    for (int i = 1; i < Playlist::kMaxEntries; ++i) {
        names << QStringLiteral("m%1").arg(i);
        paths << t.path(QStringLiteral("gone/m%1.mp3").arg(i));
    }
    c.pl().appendMany(names, paths);
    c.pl().append(QStringLiteral("real"), t.write(QStringLiteral("real.wav"), "data"));
    for (auto _ : state) {
        c.playback().selectTrack(1);
        bool played = false; // the fake engine answers the open at once
        c.playback().playFirstPlayable(false, [&played](const PlayableSearch& s) { played = s.played; });
        benchmark::DoNotOptimize(played);
    }
    c.playback().stopMonitor();
}
BENCHMARK(BM_SkipSearchPastMissingEntries)->Unit(benchmark::kMillisecond);

} // namespace
