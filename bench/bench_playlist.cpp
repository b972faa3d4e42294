// Playlist files at the size limit: reading a 32,766-entry extended M3U into
// the list and writing the same list back; and a folder add of 20,000 files
// walked on a worker thread while the event loop runs.
#include "LoopGap.h"
#include "fakes/TestPlayer.h"
#include "playlist/PlaylistOps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tonvik;

struct BenchPlayer : fakes::TestPlayer {
    Player& c = p();
};

// An extended M3U as a Windows player writes it: header, a track line per
// entry, paths relative to the list with "\".
QString writeBigList(const QTemporaryDir& dir)
{
    QByteArray text = "#EXTM3U\r\n";
    for (int i = 0; i < Playlist::kMaxEntries; ++i) {
        QByteArray n = QByteArray::number(i);
        text += "#EXTINF:215,Some Artist - Track Title " + n + "\r\n";
        text += "Some Artist\\Album " + QByteArray::number(i / 12) + "\\" + QByteArray::number(i % 12 + 1) +
                " - Track_Title_" + n + ".mp3\r\n";
    }
    QString path = dir.path() + QStringLiteral("/big.m3u");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

// Reads the list into an empty playlist once per iteration; the entries read.
int readRepeatedly(benchmark::State& state, const QString& list)
{
    BenchPlayer b;
    for (auto _ : state) {
        state.PauseTiming();
        b.c.pl().clear();
        state.ResumeTiming();
        b.c.playlist().read(list);
    }
    return b.c.pl().count();
}

void BM_PlRead32766EntryM3U(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString list = writeBigList(dir);
    if (readRepeatedly(state, list) != Playlist::kMaxEntries)
        state.SkipWithError("not every entry was read");
}
BENCHMARK(BM_PlRead32766EntryM3U)->Unit(benchmark::kMillisecond);

// A 1,000,000-line M3U, read up to the list's limit: the read runs with no
// event run inside, so its time is how long it holds the window (goal <= 200 ms).
void BM_PlReadMillionLineM3U(benchmark::State& state)
{
    QTemporaryDir dir;
    QByteArray text;
    text.reserve(24 * 1000000);
    for (int i = 0; i < 1000000; ++i)
        text += "Album " + QByteArray::number(i % 500) + "/Track " + QByteArray::number(i) + ".mp3\n";
    const QString list = dir.path() + QStringLiteral("/million.m3u");
    QFile f(list);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    f.close();
    if (readRepeatedly(state, list) != Playlist::kMaxEntries)
        state.SkipWithError("the list was not filled to its limit");
    state.counters["file_MB"] = double(text.size()) / 1e6;
}
BENCHMARK(BM_PlReadMillionLineM3U)->Unit(benchmark::kMillisecond);

void BM_WritePL32766Entries(benchmark::State& state)
{
    QTemporaryDir dir;
    BenchPlayer b;
    b.c.playlist().read(writeBigList(dir));
    const QString out = dir.path() + QStringLiteral("/out.m3u");
    for (auto _ : state)
        if (!b.c.playlist().write(out))
            state.SkipWithError("write failed");
    state.counters["bytes"] = double(QFile(out).size());
}
BENCHMARK(BM_WritePL32766Entries)->Unit(benchmark::kMillisecond);

// The window stays live when the event loop is never held long: the longest
// gap is reported beside the total.
void BM_FolderAdd20000Files(benchmark::State& state)
{
    QTemporaryDir dir;
    for (int d = 0; d < 200; ++d) {
        QString sub = dir.path() + QStringLiteral("/music/a%1/").arg(d);
        QDir().mkpath(sub);
        for (int i = 0; i < 100; ++i)
            QFile(sub + QStringLiteral("%1 - Track_%2.mp3").arg(i).arg(d)).open(QIODevice::WriteOnly);
    }
    BenchPlayer b;
    PlaylistOps& ops = b.c.playlist();
    LoopGap gap;
    for (auto _ : state) {
        state.PauseTiming();
        b.c.pl().clear();
        state.ResumeTiming();
        gap.start();
        ops.setAdd(dir.path() + QStringLiteral("/music/"), dir.path() + QStringLiteral("/music/"), ops.pending().title);
        ops.add();
        runUntil(&ops, &PlaylistOps::addFinished, [&ops] { return ops.adding(); });
        gap.stop();
    }
    if (b.c.pl().count() != 20000)
        state.SkipWithError("not every file was added");
    state.counters["longest_gap_us"] = double(gap.longestNs()) / 1000.0;
}
BENCHMARK(BM_FolderAdd20000Files)->Unit(benchmark::kMillisecond);

} // namespace
