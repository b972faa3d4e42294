#include "common/ConfigOwner.h"
#include "fakes/TestPlayer.h"
#include "fakes/Fakes.h"
#include "skin/Canvas.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tonvik;

namespace {

QString picture(const QTemporaryDir& dir, const QString& name, QSize size, QRgb colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QString path = dir.path() + u'/' + name;
    img.save(path);
    return path;
}

} // namespace

TEST(Canvas, LoadSetsTheFoundFlagByTheFileNotByItsContent)
{
    QTemporaryDir dir;
    Canvases cv;
    QString pic = picture(dir, "a.bmp", {4, 3}, qRgb(1, 2, 3));
    EXPECT_EQ(cv.load(0, pic), 1);
    EXPECT_EQ(cv.surface(0).size(), QSize(4, 3));
    EXPECT_EQ(cv.load(0, dir.path() + "/missing.bmp"), 0);
    EXPECT_EQ(cv.surface(0).size(), QSize(4, 3));

    QString junk = dir.path() + "/junk.bmp";
    QFile f(junk);
    f.open(QIODevice::WriteOnly);
    f.write("BM this is not a picture");
    f.close();
    EXPECT_EQ(cv.load(0, junk), 1);
    EXPECT_EQ(cv.surface(0).pixel(0, 0), qRgb(1, 2, 3)); // unchanged

    cv.release();
    EXPECT_TRUE(cv.surface(0).isNull());
    EXPECT_TRUE(cv.picture(0).isNull());
}

TEST(Canvas, SizedCanvasFilledByCopiesBecomesExactlyThatPicture)
{
    QTemporaryDir dir;
    Canvases cv;
    cv.fill = qRgb(240, 240, 240);
    cv.copy(0, 0, 0, 10, 10, 0, 0); // before any picture in canvas 2: nothing
    cv.size(0, 300, 100);
    cv.copy(0, 0, 0, 10, 10, 0, 0);
    EXPECT_EQ(cv.surface(0).pixel(0, 0), qRgb(240, 240, 240));

    QImage src(20, 10, QImage::Format_RGB32);
    src.fill(qRgb(0, 0, 255));
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            src.setPixel(x, y, qRgb(255, 0, 0));
    src.save(dir.path() + "/src.bmp");
    cv.load(2, dir.path() + "/src.bmp");
    cv.copy(0, 10, 0, 10, 10, 290, 90);  // the red half into the bottom-right corner
    cv.copy(0, 0, 0, 10, 10, -5, -5);    // partly off the canvas
    cv.copy(0, 15, 5, 100, 100, 100, 0); // a block reaching past the source: its inside part only
    const QImage& out = cv.surface(0);
    EXPECT_EQ(out.size(), QSize(300, 100));
    EXPECT_EQ(out.pixel(299, 99), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(290, 90), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(289, 90), qRgb(240, 240, 240));
    EXPECT_EQ(out.pixel(4, 4), qRgb(0, 0, 255));
    EXPECT_EQ(out.pixel(5, 5), qRgb(240, 240, 240));
    EXPECT_EQ(out.pixel(104, 4), qRgb(255, 0, 0));
    EXPECT_EQ(out.pixel(105, 4), qRgb(240, 240, 240));

    // Copies read canvas 2's loaded picture, not what was drawn onto it.
    cv.copy(2, 10, 0, 10, 10, 0, 0);
    cv.copy(1, 0, 0, 1, 1, 0, 0);
    EXPECT_TRUE(cv.surface(1).isNull());
    cv.size(1, 2, 2);
    cv.copy(1, 0, 0, 1, 1, 0, 0);
    EXPECT_EQ(cv.surface(1).pixel(0, 0), qRgb(0, 0, 255));

    // Growing keeps what was drawn; absurd sizes are bounded.
    cv.size(0, 400, 120);
    EXPECT_EQ(cv.surface(0).pixel(299, 99), qRgb(255, 0, 0));
    EXPECT_EQ(cv.surface(0).pixel(399, 119), qRgb(240, 240, 240));
    cv.size(0, 32767, 32767);
    EXPECT_EQ(cv.surface(0).size(), QSize(Canvases::kMaxSide, Canvases::kMaxSide));
    cv.size(0, -5, 10);
    EXPECT_TRUE(cv.surface(0).isNull());
}

TEST(Canvas, PictureWorkOfOneLoadIsBounded)
{
    QTemporaryDir dir;
    Canvases cv;
    QString big = picture(dir, "big.bmp", {2048, 2048}, qRgb(9, 9, 9));
    // Full-size canvases and copies over and over, as a hostile skin could ask.
    for (int i = 0; i < 20000; ++i) {
        cv.size(0, Canvases::kMaxSide - i % 2, Canvases::kMaxSide);
        cv.load(2, big);
        cv.copy(0, 0, 0, 2048, 2048, 0, 0);
    }
    // The budget is spent: the rest of the load's picture records do nothing,
    // while the found flag still follows the file.
    cv.size(0, 10, 10);
    EXPECT_NE(cv.surface(0).size(), QSize(10, 10));
    EXPECT_EQ(cv.load(2, big), 1);
    EXPECT_EQ(cv.load(2, dir.path() + "/missing.bmp"), 0);
    // The next load starts afresh.
    cv.release();
    cv.size(0, 10, 10);
    EXPECT_EQ(cv.surface(0).size(), QSize(10, 10));

    // Opening a file costs its share too, however small the picture.
    cv.release();
    QString tiny = picture(dir, "tiny.bmp", {4, 3}, qRgb(1, 2, 3));
    for (int i = 0; i < 5000; ++i)
        EXPECT_EQ(cv.load(i % 3, tiny), 1);
    cv.size(0, 10, 10);
    EXPECT_NE(cv.surface(0).size(), QSize(10, 10));
}

TEST(Canvas, ImportQuestionAsksUnlessTheSavedFolderIsUsed)
{
    fakes::FakeDialogs dialogs;
    ConfigOwner cfg;
    fakes::StateAccess::of(cfg).skinImport = "/saved/";
    EXPECT_EQ(importQuestion(dialogs, cfg, true, "/start/", "Bitmaps|*.bmp", "main.bmp"), u"/saved/");
    EXPECT_TRUE(dialogs.asked.empty());

    dialogs.answers.push_back({true, "/other/skin/Main.BMP"});
    EXPECT_EQ(importQuestion(dialogs, cfg, false, "/start/", "Bitmaps|*.bmp", "main.bmp"), u"/other/skin/");
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, u"Import Skin");
    EXPECT_EQ(dialogs.asked[0].filter, u"Bitmaps|*.bmp");
    EXPECT_EQ(dialogs.asked[0].startDir, u"/start/");
    EXPECT_EQ(dialogs.asked[0].fileName, u"main.bmp");
    EXPECT_EQ(cfg.values().skinImport, u"/other/skin/");

    // A cancel answers no folder, even with a preset that has one, and keeps the saved one.
    EXPECT_EQ(importQuestion(dialogs, cfg, false, "/start/", "Bitmaps|*.bmp", "/preset/main.bmp"), QString());
    EXPECT_EQ(cfg.values().skinImport, u"/other/skin/");
}
