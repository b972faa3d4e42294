// Skin loading with the main window built offscreen, the colour-key outline of
// a large picture, and a 10 MB garbage control file.
#include "app/Player.h"
#include "app/MainWindow.h"
#include "fakes/TestPlayer.h"
#include "common/ProgramDirs.h"
#include "platform/Dialogs.h"
#include "platform/Screen.h"
#include "skin/Outline.h"
#include "skin/SkinLoader.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

using namespace tonvik;

// Answers every question at once with a refusal or an empty folder, so no dialog can hold up a
// run. The latest message is kept, and the skin benchmarks read it as the sign of a failed load.
class QuietDialogs : public Dialogs {
public:
    bool openFile(FileQuestion&) override { return false; }
    bool saveFile(FileQuestion&) override { return false; }
    QString browseDir(const QString&, const QString&) override { return {}; }
    void message(const QString& text, const QString&) override { last = text; }
    QString last;
};

// A fixed screen makes the results independent of the machine's display. 15 twips per pixel is 96
// dpi, as an inch has 1,440 twips.
class FixedScreen : public Screen {
public:
    QSize size() const override { return {1920, 1080}; }
    QRect workArea() const override { return {0, 0, 1920, 1040}; }
    int twipsPerPixelX() const override { return 15; }
    int twipsPerPixelY() const override { return 15; }
};

// A player and its window on quiet services, with the program folder in a temp dir.
struct Rig {
    // Order matters in these members: they are destroyed from the last to the first, so the window
    // goes before the player, and the player before the services it was given pointers to.
    fakes::TestPlayer fakes; // the other services
    QTemporaryDir dir;
    ProgramDirs dirs{dir.path()};
    QuietDialogs dialogs;
    FixedScreen screen;
    std::unique_ptr<Player> player;
    std::unique_ptr<MainWindow> window;
    Rig()
    {
        // Starts from the fake player's services and replaces three of them; the rest still belong
        // to `fakes`, which must therefore outlive `player`.
        Services s = fakes.player->svc();
        s.dirs = &dirs;
        s.dialogs = &dialogs;
        s.screen = &screen;
        player = std::make_unique<Player>(s);
        player->scheduler().stopClock();
        window = std::make_unique<MainWindow>(mainWindowParts(*player));
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        QString p = dir.path() + u'/' + name;
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return p;
    }
};

// A skin with every element kind in numbers like a finished skin's.
QByteArray fullSkin()
{
    QByteArray s =
        "Tonvik Skin, Benchmark skin\r\n420,160\r\n420,520\r\n420,40\r\nmain.bmp,res.bmp\r\n2,5,20,20,24,0,0,0\r\n";
    // Button 40 wraps to x = 0. The letters wrap too: b = 1 gives B, b = 26 gives A, and from b =
    // 27 on they repeat. The quoted tip holds a comma, so the reader has to respect the quotes.
    for (int b = 1; b <= 40; ++b)
        s += "B" + QByteArray::number(b) + "," + QByteArray::number(10 * (b % 40)) + ",120,10,14,0,0," +
             char('A' + b % 26) + ",\"Button " + QByteArray::number(b) + ", with tip\"\r\n";
    for (int k = 1; k <= 4; ++k)
        s += "K" + QByteArray::number(k) + "," + QByteArray::number(300 + 20 * k) + ",5,16,10,0,0,,Skin,other.skin\r\n";
    for (int l = 1; l <= 26; ++l)
        s += "L" + QByteArray::number(l) + ",10," + QByteArray::number(4 * l) +
             ",120,12,230,230,230,8,DejaVu Sans:b,~t\r\n";
    // Display 6 gets 20 in the field where the others get d % 5, that is 1, 2, 3, 4 and 0.
    for (int d = 1; d <= 6; ++d)
        s += "D" + QByteArray::number(d) + ",200," + QByteArray::number(10 * d) + ",0,200,9,13,3,0,1," +
             QByteArray::number(d == 6 ? 20 : d % 5) + ",Display\r\n";
    for (int sl = 1; sl <= 5; ++sl)
        s += "S" + QByteArray::number(sl) + ",10," + QByteArray::number(140 + sl) + ",200,0,300,140,8,8,Slider\r\n";
    for (int i = 1; i <= 18; ++i)
        s += "I" + QByteArray::number(i) + "," + QByteArray::number(8 * i) + ",2,5,5,0,255,0," +
             QByteArray::number(i % 6) + ",x\r\n";
    s += "X1,10,170,300,330,220,220,220,20,20,24,9,DejaVu Sans,~Playlist\r\nC1,315,170,100,100,Cover\r\n";
    // 255,0,255 is the magenta that picture() leaves in its rounded corners, so the outline has
    // something to cut away.
    s += "O,255,0,255\r\nE\r\n";
    return s;
}

// Draws on a magenta ground. With keyedCorners the rounded rectangle leaves the four corners
// magenta; without it the whole ground is covered. Antialiasing is off by default in QPainter, so
// no blended shades appear at the edges to miss an exact colour match.
QImage picture(QSize size, bool keyedCorners)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 255));
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 50, 70));
    if (keyedCorners)
        p.drawRoundedRect(QRect(QPoint(0, 0), size), 24, 24);
    else
        p.fillRect(img.rect(), QColor(40, 50, 70));
    p.setBrush(QColor(200, 210, 230));
    for (int x = 0; x < size.width(); x += 37)
        p.drawEllipse(QRect(x, size.height() / 3, 20, 20));
    return img;
}

void BM_LoadSkinWithWindow(benchmark::State& state)
{
    Rig rig;
    // The two file names must match those in the header of fullSkin().
    picture({420, 520}, true).save(rig.dir.path() + "/main.bmp");
    picture({420, 520}, false).save(rig.dir.path() + "/res.bmp");
    rig.write("bench.skin", fullSkin());
    for (auto _ : state) {
        rig.player->skin().loadSkin(QStringLiteral("bench.skin"), true);
        benchmark::DoNotOptimize(rig.player->face().shape.rectCount());
    }
    // Checked after the loop, so a message from any round marks the run as failed, with the latest
    // text as the reason.
    if (!rig.dialogs.last.isEmpty())
        state.SkipWithError(rig.dialogs.last.toUtf8().constData());
}
BENCHMARK(BM_LoadSkinWithWindow)->Unit(benchmark::kMillisecond);

// The shipped default skin, loaded from the data folder.
void BM_LoadShippedDefaultSkin(benchmark::State& state)
{
    Rig rig;
    // The player was built with a pointer to this member, so assigning a new value here moves it
    // to the data folder without building it again.
    rig.dirs = ProgramDirs(QStringLiteral(TONVIK_SOURCE_DIR "/data"));
    for (auto _ : state) {
        rig.player->skin().loadSkin(QStringLiteral("default.skin"), true);
        benchmark::DoNotOptimize(rig.player->face().mainPicture.width());
    }
    if (rig.player->face().mainPicture.isNull())
        state.SkipWithError("the shipped default skin has no pictures yet");
    else if (!rig.dialogs.last.isEmpty())
        state.SkipWithError(rig.dialogs.last.toUtf8().constData());
}
BENCHMARK(BM_LoadShippedDefaultSkin)->Unit(benchmark::kMillisecond);

void BM_BitmapRegion2000x1000(benchmark::State& state)
{
    const QImage img = picture({2000, 1000}, true);
    // The key is 16711935, hex FF00FF, with red in the lowest byte and blue in the third: the
    // magenta of picture(). Reading the rectangle count keeps the call from being optimised away.
    for (auto _ : state)
        benchmark::DoNotOptimize(bitmapRegion(img, 255 + 65536 * 255).rectCount());
}
BENCHMARK(BM_BitmapRegion2000x1000)->Unit(benchmark::kMillisecond);

// Worst case: every other pixel see-through.
void BM_BitmapRegion2000x1000Checkerboard(benchmark::State& state)
{
    QImage img(2000, 1000, QImage::Format_RGB32);
    // No two side-by-side pixels are alike, so a row has 1,000 separate opaque runs and the
    // picture 1,000,000. Each row is shifted by one against the row above, so equal rows cannot be
    // merged either.
    for (int y = 0; y < img.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = (x + y) % 2 ? qRgb(255, 0, 255) : qRgb(1, 1, 1);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(bitmapRegion(img, 255 + 65536 * 255).rectCount());
}
BENCHMARK(BM_BitmapRegion2000x1000Checkerboard)->Unit(benchmark::kMillisecond);

void BM_LoadGarbageSkin10MB(benchmark::State& state)
{
    Rig rig;
    // The fixed seed gives the same junk in every run, so times can be compared.
    std::mt19937 rng(3);
    QByteArray junk = "Tonvik Skin\r\n";
    junk.reserve(10 * 1024 * 1024 + 64);
    const char alphabet[] = "BKLDSIXCONMPRWZU?:;/,\"\r\n 0123456789-.abcxyz";
    // sizeof counts the closing zero byte of the string, hence the - 1: no zero byte gets into the
    // file.
    while (junk.size() < 10 * 1024 * 1024)
        junk += alphabet[rng() % (sizeof alphabet - 1)];
    rig.write("junk.skin", junk);
    for (auto _ : state)
        rig.player->skin().loadSkin(QStringLiteral("junk.skin"), true);
}
BENCHMARK(BM_LoadGarbageSkin10MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// 10 MB of the records that cost picture or font work, over real pictures:
// outlines, full-size knobs, new font names, canvases sized and copied.
void BM_LoadPictureRecordFlood10MB(benchmark::State& state)
{
    Rig rig;
    picture({560, 500}, true).save(rig.dir.path() + "/main.bmp");
    picture({560, 500}, false).save(rig.dir.path() + "/res.bmp");
    QByteArray s = "Tonvik Skin\r\n560,264\r\n560,500\r\n560,40\r\nmain.bmp,res.bmp\r\n0,0,0,0,0,0,0,0\r\n";
    // The last round may run past 10 MB; it adds well under the 256 spare bytes, so the buffer
    // need not grow.
    s.reserve(10 * 1024 * 1024 + 256);
    // Size ends the loop, not i. The font name carries i and so is new in every round, which keeps
    // a cache of fonts by name from helping; the element numbers cycle, 1 to 5 for S and 1 to 50
    // for L.
    for (int i = 0; s.size() < 10 * 1024 * 1024; ++i) {
        const QByteArray n = QByteArray::number(i);
        s += "O," + QByteArray::number(i % 256) + ",0,255\r\nS" + QByteArray::number(1 + i % 5) +
             ",0,0,100,0,0,0,4096,4096,k\r\nL" + QByteArray::number(1 + i % 50) + ",0,0,9,9,0,0,0,8,Font" + n +
             ",t\r\nW0,4096," + QByteArray::number(4000 + i % 96) + "\r\nR2,main.bmp\r\nZ0,0,0,560,500,0,0\r\n";
    }
    rig.write("flood.skin", s + "E\r\n");
    for (auto _ : state)
        rig.player->skin().loadSkin(QStringLiteral("flood.skin"), true);
}
BENCHMARK(BM_LoadPictureRecordFlood10MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
