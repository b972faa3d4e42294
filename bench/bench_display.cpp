// The bitmap-font displays: one step of the song-name scroll, and a whole face
// repaint (picture, six displays, eighteen lights) as the window does it.
#include "app/Player.h"
#include "app/MainWindow.h"
#include "fakes/TestPlayer.h"
#include "skin/BitmapText.h"
#include "skin/FacePainter.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using namespace tonvik;

// A face of 400 x 150 pixels with a 32 x 6 cell font strip, every display and light placed.
void dress(Player& c)
{
    Face& f = c.face();
    f.mainPicture = QImage(400, 150, QImage::Format_RGB32);
    f.mainPicture.fill(qRgb(40, 60, 80));
    // The strip is 224 x 66 pixels: 32 columns of 7 and 6 rows of 11, the cell size given to the
    // display fonts below.
    f.resourcePicture = QImage(32 * 7, 6 * 11, QImage::Format_RGB32);
    for (int y = 0; y < f.resourcePicture.height(); ++y)
        for (int x = 0; x < f.resourcePicture.width(); ++x)
            f.resourcePicture.setPixel(x, y, qRgb(x, y * 3, (x * y) & 255));
    f.winSize = QSize(400, 150);
    const struct {
        int16_t style, kind;
        QPoint at;
    } displays[] = {{0, 0, {10, 10}},  {0, -3, {80, 10}}, {0, 1, {140, 10}},
                    {0, -3, {10, 30}}, {0, 3, {60, 30}},  {1, 30, {10, 50}}};
    // Displays count from 1 and the table from 0, hence n - 1. The table has six rows, so
    // Face::kDisplays must not grow past six without a new row here.
    for (int n = 1; n <= Face::kDisplays; ++n) {
        f.displayFonts[n] = DisplayFont{0, 0, 7, 11, 3, displays[n - 1].style, 1, displays[n - 1].kind};
        // The row of kind 30 gets 30 cells, 240 pixels wide; the others get 6 cells, 48 pixels.
        int cells = displays[n - 1].kind == 30 ? 30 : 6;
        f.displays[n].rect = QRect(displays[n - 1].at, QSize(cells * 8, 11));
        f.displays[n].visible = true;
    }
    for (int n = 1; n <= Face::kLights; ++n) {
        // Lights 1 to 18 start at x = 30 to 370, so the last one still ends inside the 400-pixel
        // face.
        f.lights[n].rect = QRect(10 + 20 * n, 120, 8, 8);
        f.lights[n].shape = int16_t(n % 6);
        f.lights[n].color = qRgb(255, 40, 40);
        f.lights[n].visible = true;
    }
    fakes::configOf(c).scrollName = 1;
    // At 57 characters the name does not fit the 30 cells of display 6, so there is something to
    // scroll.
    fakes::stateOf(c.playback()).songName = QStringLiteral("Some Artist - A Rather Long Song Title (Live At The Hall)");
    fakes::stateOf(c.playback()).timeShown = 3725;
    fakes::stateOf(c.playback()).current = 128;
    c.binder().repaint();
}

void BM_SetDDScrollingName(benchmark::State& state)
{
    fakes::TestPlayer p;
    dress(p.p());
    for (auto _ : state)
        p.player->text().showDisplay(6, p.player->playback().state().songName);
    benchmark::DoNotOptimize(p.player->face().displays[6].cells.data());
}
BENCHMARK(BM_SetDDScrollingName)->Unit(benchmark::kMicrosecond);

void BM_FaceRepaint(benchmark::State& state)
{
    fakes::TestPlayer p;
    dress(p.p());
    QImage target(p.player->face().mainPicture.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The painter lives for one round, so its set-up and end count in the time; the target
        // image is reused.
        QPainter painter(&target);
        paintFace(painter, p.player->face(), target.rect());
    }
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(BM_FaceRepaint)->Unit(benchmark::kMicrosecond);

// The whole window with its child widgets (labels, hot areas, knobs) rendered.
void BM_WindowRender(benchmark::State& state)
{
    fakes::TestPlayer p;
    dress(p.p());
    // Five columns 70 pixels apart, rows 8 apart: label 7 lands at x = 150, y = 78. At 10 pixels
    // high, neighbouring rows overlap by 2.
    for (int n = 1; n <= 26; ++n) {
        p.player->face().labels[n].rect = QRect(10 + (n % 5) * 70, 70 + (n / 5) * 8, 60, 10);
        p.player->face().labels[n].visible = true;
        p.player->face().labels[n].text = QStringLiteral("label %1").arg(n);
    }
    for (int n = 1; n <= 36; ++n) {
        p.player->face().buttons[n].rect = QRect(10 + n * 10, 100, 9, 9);
        p.player->face().buttons[n].visible = true;
    }
    // The labels and buttons were written straight into the face, so the change is announced once
    // for all parts, before the window is built.
    p.player->face().notify(Face::Part::All);
    MainWindow w(mainWindowParts(p.p()));
    w.resize(400, 150);
    QImage target(400, 150, QImage::Format_ARGB32_Premultiplied);
    // The window is never shown: render() draws it and its child widgets into the image, so no
    // window system paint is in the time.
    for (auto _ : state)
        w.render(&target);
    benchmark::DoNotOptimize(target.constBits());
}
BENCHMARK(BM_WindowRender)->Unit(benchmark::kMicrosecond);

} // namespace
