// Track start on the one engine of the run: from open to running for a local
// MP3, as a track start does it (the open answers by signal; the wait here runs
// the event loop as the program's own would).
#include "platform/GstMediaEngine.h"
#include "../tests/platform/MediaFixtures.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace tonvik;
using namespace tonvik::testmedia;

namespace {

void BM_EngineOpenToRunning(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    const QString mp3 = dir.filePath(QStringLiteral("tone.mp3"));
    if (!writeFile(wav, wavBytes(3.0, 44100, 2)) || !haveLame() || !makeMp3(wav, mp3)) {
        state.SkipWithError("lame is not installed: no MP3 to start");
        return;
    }
    GstEngineFactory factory;
    auto e = factory.create(); // made once, as the player does; not timed
    if (!e) {
        state.SkipWithError("no engine could be made");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        bool ok = openAndWait(*e, mp3);
        if (ok) {
            e->setPosition(0);
            e->setRate(1.0);
            benchmark::DoNotOptimize(e->duration());
            e->play();
        }
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        ms.push_back(s * 1000.0);
        if (!ok) {
            state.SkipWithError("the MP3 did not render");
            return;
        }
        e->stop(); // timed apart below
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
}
BENCHMARK(BM_EngineOpenToRunning)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_EngineStop(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    writeFile(wav, wavBytes(3.0, 44100, 2));
    auto e = GstEngineFactory().create();
    for (auto _ : state) {
        state.PauseTiming();
        if (!e || !openAndWait(*e, wav)) {
            state.SkipWithError("the WAV did not render");
            return;
        }
        e->play();
        state.ResumeTiming();
        e->stop(); // the file is closed here; the engine stays for the next track
    }
}
BENCHMARK(BM_EngineStop)->Unit(benchmark::kMillisecond)->Iterations(40);

// One playback-monitor read: bus drained, position asked, clamped.
void BM_EnginePositionRead(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    writeFile(wav, wavBytes(30.0, 22050, 2));
    auto e = GstEngineFactory().create();
    if (!e || !openAndWait(*e, wav)) {
        state.SkipWithError("the WAV did not render");
        return;
    }
    e->play();
    for (auto _ : state)
        benchmark::DoNotOptimize(e->position());
}
BENCHMARK(BM_EnginePositionRead)->Unit(benchmark::kMicrosecond);

} // namespace
