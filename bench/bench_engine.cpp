// Engine start: from create to running for a local MP3, as a track start does it.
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

void BM_EngineCreateToRunning(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    const QString mp3 = dir.filePath(QStringLiteral("tone.mp3"));
    if (!writeFile(wav, wavBytes(3.0, 44100, 2)) || !haveLame() || !makeMp3(wav, mp3)) {
        state.SkipWithError("lame is not installed: no MP3 to start");
        return;
    }
    GstEngineFactory factory;
    factory.create(); // the one-time library start is not part of a track start
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto e = factory.create();
        bool ok = e && openAndWait(*e, mp3);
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
        e.reset(); // release is timed apart below
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
}
BENCHMARK(BM_EngineCreateToRunning)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_EngineRelease(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    writeFile(wav, wavBytes(3.0, 44100, 2));
    GstEngineFactory factory;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = factory.create();
        if (!e || !openAndWait(*e, wav)) {
            state.SkipWithError("the WAV did not render");
            return;
        }
        e->play();
        state.ResumeTiming();
        e->stop();
        e.reset();
    }
}
BENCHMARK(BM_EngineRelease)->Unit(benchmark::kMillisecond)->Iterations(40);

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
