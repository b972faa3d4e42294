// The Visual Playlist Selector over a large collection: 2,000 playlists in 20
// folders, each with a 600 x 600 JPEG cover. How long until the first page
// shows, one page on its own, and the longest stretch the event loop is held.
#include "LoopGap.h"
#include "app/Windows.h"
#include "fakes/TestPlayer.h"
#include "selector/PlaylistSelector.h"

#include <QBuffer>
#include <QImage>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace tonvik;

// Takes the selector's output and drops it, so the times hold the selector's own work and no
// widget painting. The cell size is fixed at 230 x 230.
struct NullView : PlaylistSelectorView {
    QSize cellSize() const override { return {230, 230}; }
    void showCell(int, const QImage& p, const QString&) override { benchmark::DoNotOptimize(p.constBits()); }
    void hideCell(int) override {}
    void setCellBorder(int, bool) override {}
    void setPageText(const QString&) override {}
    void setPlaylistName(const QString&) override {}
    void setPlayList(const QStringList&) override {}
    void setBusyCursor(bool) override {}
    void closeWindow() override {}
};

// Returns at once when the selector is not busy; otherwise the event loop runs until idle is
// emitted.
void untilIdle(PlaylistSelector& v)
{
    runUntil(&v, &PlaylistSelector::idle, [&v] { return v.busy(); });
}

struct Collection {
    fakes::TestPlayer t;
    Collection()
    {
        QImage cover(600, 600, QImage::Format_RGB32);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 600; ++x)
                cover.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        // The cover is encoded once and the same bytes are written beside each list, which keeps
        // the set-up short.
        QByteArray jpg;
        {
            QBuffer b(&jpg);
            b.open(QIODevice::WriteOnly);
            cover.save(&b, "JPG", 90);
        }
        for (int i = 0; i < 2000; ++i) {
            // A hundred lists go to a folder, and the number is padded to four digits: i = 107
            // gives lists/f1/Album_0107.
            const QString base = QStringLiteral("lists/f%1/Album_%2").arg(i / 100).arg(i, 4, 10, QChar(u'0'));
            t.write(base + ".m3u", "01 - Track.mp3\r\n02 - Track.mp3\r\n");
            t.write(base + ".jpg", jpg);
        }
    }
    QString root() { return t.path("lists/"); }
};

// Built at the first call and shared by both benchmarks, so the 4,000 files are written once,
// before any timed loop.
Collection& collection()
{
    static Collection c;
    return c;
}

void BM_SelectorFolderToFirstPage(benchmark::State& state)
{
    Collection& col = collection();
    NullView view;
    PlaylistSelector v(selectorLinks(col.t.p()), view);
    LoopGap gap;
    for (auto _ : state) {
        // start() restarts the clock but keeps the longest gap, so the counter below is the worst
        // over all rounds of this run, not an average.
        gap.start();
        v.showDir(col.root());
        untilIdle(v);
        gap.stop();
    }
    state.counters["longest_gap_us"] = double(gap.longestNs()) / 1000.0;
}
BENCHMARK(BM_SelectorFolderToFirstPage)->Unit(benchmark::kMillisecond);

void BM_SelectorOnePage(benchmark::State& state)
{
    Collection& col = collection();
    NullView view;
    PlaylistSelector v(selectorLinks(col.t.p()), view);
    // The first page is brought up before the loop, so that the folder read stays out of the page
    // time.
    v.showDir(col.root());
    untilIdle(v);
    LoopGap gap;
    for (auto _ : state) {
        gap.start();
        // Steps to the next page and wraps after the last: with maxPage() at 9, page 9 is followed
        // by (9 + 1) % 10 = 0.
        v.setPage(int16_t((v.page() + 1) % (v.maxPage() + 1)));
        v.showPage();
        untilIdle(v);
        gap.stop();
    }
    state.counters["longest_gap_us"] = double(gap.longestNs()) / 1000.0;
}
BENCHMARK(BM_SelectorOnePage)->Unit(benchmark::kMillisecond);

} // namespace
