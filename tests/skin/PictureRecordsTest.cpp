// The records a skin uses for pictures that follow the player: picture lights
// (V), slider frames (T) and an outline kept in a file (G).
#include "fakes/TestPlayer.h"
#include "skin/FacePainter.h"
#include "skin/RegionFile.h"
#include "skin/SkinLoader.h"

#include <QBuffer>
#include <QPainter>
#include <gtest/gtest.h>

using namespace tonvik;

namespace {

class PictureRecords : public ::testing::Test {
public:
    fakes::TestPlayer t;
    Player& c = t.p();

    // main.bmp grey; res.bmp: column k of 10 x 10 blocks has red 10 * k + 5,
    // row j green 10 * j + 5.
    void SetUp() override
    {
        QImage main(100, 60, QImage::Format_RGB32);
        main.fill(qRgb(90, 90, 90));
        QImage res(200, 200, QImage::Format_RGB32);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                res.setPixel(x, y, qRgb(x / 10 * 10 + 5, y / 10 * 10 + 5, 0));
        save("main.bmp", main);
        save("res.bmp", res);
    }
    void save(const QString& name, const QImage& img)
    {
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "BMP");
        t.write(name, bytes);
    }
    void load(const QByteArray& records)
    {
        t.write("test.skin",
                "Tonvik Skin,test\r\n100,60\r\n100,60\r\n100,60\r\nmain.bmp,res.bmp\r\n0,0,0,0,0,0,0,0\r\n" + records +
                    "E\r\n");
        c.skin().loadSkin("test.skin", false);
    }
    QImage drawn()
    {
        QImage img(100, 60, QImage::Format_RGB32);
        QPainter p(&img);
        paintFace(p, c.face(), img.rect());
        return img;
    }
};

} // namespace

TEST_F(PictureRecords, PictureLightsShowTheirBlockWhileOnLaterRecordsOnTop)
{
    // Playing (4) drawn first, paused (3) over it: a pause shows the pause block.
    load("V4,10,10,10,10,0,0\r\nV3,10,10,10,10,30,0\r\nV2,40,10,10,10,60,0\r\nV30,1,1,1,1,0,0\r\n");
    EXPECT_EQ(t.dialogs.messages.size(), 1); // V30 is not a light
    EXPECT_TRUE(t.dialogs.messages.value(0).endsWith(" V30"));
    c.binder().showLights();
    EXPECT_EQ(drawn().pixel(45, 15), qRgb(65, 5, 0)); // stopped
    EXPECT_EQ(drawn().pixel(15, 15), qRgb(90, 90, 90));
    t.add("a.mp3");
    t.play(1);
    EXPECT_EQ(drawn().pixel(15, 15), qRgb(5, 5, 0));
    EXPECT_EQ(drawn().pixel(45, 15), qRgb(90, 90, 90));
    c.playback().togglePause();
    EXPECT_EQ(drawn().pixel(15, 15), qRgb(35, 5, 0));
    // An I record for the same light makes it a shape again.
    load("V4,10,10,10,10,0,0\r\nI4,10,10,10,10,1,2,3,0,~\r\n");
    EXPECT_FALSE(t.lightBox(Light::Playing).picture);
}

TEST_F(PictureRecords, SliderFramesFollowTheValueOrTheDistanceFromTheMiddle)
{
    // Volume: 11 frames stepping down 10 px; balance: frames by distance from the middle.
    load("S2,10,40,50,0,190,190,5,5,Volume\r\nT2,0,0,10,10,0,0,11,0,10,0\r\n"
         "S3,10,50,50,0,190,190,5,5,Balance\r\nT3,20,0,10,10,100,0,11,0,10,1\r\n");
    const struct {
        float value;
        int volumeGreen, balanceGreen;
    } cases[] = {{0.0f, 5, 105}, {1.0f, 105, 105}, {0.5f, 55, 5}, {0.75f, 85, 55}, {0.04f, 5, 95}};
    for (const auto& k : cases) {
        c.sliders().setSlider(2, k.value);
        c.sliders().setSlider(3, k.value);
        const QImage face = drawn();
        EXPECT_EQ(face.pixel(5, 5), qRgb(5, k.volumeGreen, 0)) << k.value;
        EXPECT_EQ(face.pixel(25, 5), qRgb(105, k.balanceGreen, 0)) << k.value;
    }
    // A hidden slider draws no frame; a skin without T records none at all.
    load("T2,0,0,10,10,0,0,11,0,10,0\r\n");
    EXPECT_EQ(drawn().pixel(5, 5), qRgb(90, 90, 90));
}

TEST_F(PictureRecords, OutlineFileSetsTheShapeAndTheFoundFlag)
{
    t.write("shape.txt", "[Other]\r\nNumPoints=4\r\nPointList=0,0 10,0 10,10 0,10\r\n"
                         "[normal]\r\nnumpoints = 3, 4\r\npointlist = 0,0, 50,0, 0,50, 60,10 90,10 90,40 60,40\r\n");
    load("G,shape.txt,Normal\r\n?0,none\r\nL3,1,1,10,10,0,0,0,8,Arial,~\r\n:none\r\n"
         "G,missing.txt,Normal\r\n?1,there\r\nL4,1,1,10,10,0,0,0,8,Arial,~\r\n:there\r\n");
    EXPECT_TRUE(t.labelBox(Label::Clock).visible); // found
    EXPECT_TRUE(t.labelBox(Label::Track).visible); // not found
    ASSERT_TRUE(c.face().hasShape);
    for (QPoint in : {QPoint(5, 5), QPoint(70, 20)})
        EXPECT_TRUE(c.face().shape.contains(in)) << in.x();
    for (QPoint out : {QPoint(45, 45), QPoint(95, 20), QPoint(70, 50)})
        EXPECT_FALSE(c.face().shape.contains(out)) << out.x();
    // A complete polygon declaration in the same file wins over the file.
    load("G,shape.txt,Normal\r\nN4\r\nP0,0\r\nP20,0\r\nP20,20\r\nP0,20\r\n");
    EXPECT_TRUE(c.face().shape.contains(QPoint(10, 10)));
    EXPECT_FALSE(c.face().shape.contains(QPoint(70, 20)));
}

TEST(RegionFile, SectionsCountsAndBrokenLists)
{
    const struct {
        const char* what;
        const char* text;
        int points; // of a 100 x 100 grid inside the region
    } cases[] = {
        {"one square", "[Normal]\nNumPoints=4\nPointList=0,0,10,0,10,10,0,10", 100},
        {"two squares joined", "[Normal]\nNumPoints=4,4\nPointList=0,0,10,0,10,10,0,10,20,0,30,0,30,10,20,10", 200},
        {"no such section", "[WindowShade]\nNumPoints=4\nPointList=0,0,10,0,10,10,0,10", 0},
        {"counts past the points", "[Normal]\nNumPoints=4,4\nPointList=0,0,10,0,10,10,0,10,20,0", 100},
        {"too few points", "[Normal]\nNumPoints=2\nPointList=0,0,10,10", 0},
        {"garbage", "[Normal]\nNumPoints=x,-4\nPointList=a,b,c", 0},
        {"coordinates kept on the screen", "[Normal]\nNumPoints=4\nPointList=-50,-50,10,-50,10,10,-50,10", 100},
    };
    for (const auto& k : cases) {
        const QRegion r = RegionFile::parse(k.text, QStringLiteral("Normal"));
        int inside = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                inside += r.contains(QPoint(x, y));
        EXPECT_EQ(inside, k.points) << k.what;
    }
}
