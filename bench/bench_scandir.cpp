// Folder scan over a generated tree of 20,000 files in 2,000 folders.
// Compare with `find -type f` on the same tree (bench/scandir_vs_find.sh).
#include "common/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString& tree()
{
    // A tree named in the environment replaces the generated one, so that another tool can be
    // timed on the same files.
    static const QString kGiven = qEnvironmentVariable("TONVIK_BENCH_TREE");
    if (!kGiven.isEmpty())
        return kGiven;
    static QTemporaryDir dir;
    static bool made = false;
    // The library may call a benchmark function several times to settle its iteration count; the
    // static flag keeps the tree from being written again.
    if (!made) {
        made = true;
        for (int d = 0; d < 2000; ++d) {
            QString folder = dir.path() + QStringLiteral("/g%1/f%2/").arg(d / 50).arg(d);
            QDir().mkpath(folder);
            for (int f = 0; f < 10; ++f) {
                // f = 0, 3, 6 and 9 become .txt, so 8,000 of the 20,000 files have an ending that
                // the scan does not ask for.
                QFile file(folder + QStringLiteral("%1 - Track_%2.%3").arg(f).arg(d).arg(f % 3 ? "mp3" : "txt"));
                file.open(QIODevice::WriteOnly);
            }
        }
    }
    static QString path = dir.path();
    return path;
}

void BM_ScanDir20000Files(benchmark::State& state)
{
    const QString& root = tree();
    for (auto _ : state) {
        QStringList names, paths;
        tonvik::scanDir(root, names, paths, QStringLiteral("mp2 mp3 mpa wav mid rmi"), true, [] { return true; });
        benchmark::DoNotOptimize(paths.size());
    }
}
BENCHMARK(BM_ScanDir20000Files)->Unit(benchmark::kMillisecond);

} // namespace
