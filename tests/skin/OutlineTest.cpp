/*
 * Checks window shapes from two sources: bitmaps, where the pixels unlike a key colour are kept,
 * and polygon records, which the skin parser collects as it reads. The records are therefore read
 * to the end before the outline is asked for, and an incomplete outline counts as empty in the
 * helper. Regions are compared by area, or by single points where edges are slanted.
 */
#include "skin/Outline.h"
#include "skin/SkinParser.h"

#include <QFile>
#include <gtest/gtest.h>

#include <random>

using namespace tonvik;

namespace {

// Red is the low byte here, while QRgb keeps it above green and blue; magenta gives the same
// number in both orders.
constexpr int32_t kMagenta = 255 + 65536 * 255; // R + 256 G + 65536 B

// Compares the area covered: nothing is left of the two after xor only if they hold the same
// pixels.
bool same(const QRegion& a, const QRegion& b)
{
    return a.xored(b).isEmpty();
}

// The outline a control file's shape records declare, within the given bounds.
QRegion declared(const char* records, QRect bounds = QRect(0, 0, 400, 300))
{
    SkinParser p{QString::fromLatin1(records)};
    SkinRecord r;
    while (p.next(r)) {}
    return p.outline().complete() ? p.outline().region(bounds) : QRegion();
}

} // namespace

TEST(Outline, BitmapRegionKeepsExactlyThePixelsNotOfTheKeyColour)
{
    QImage pic(3, 1, QImage::Format_RGB32);
    pic.setPixel(0, 0, qRgb(1, 2, 3));
    pic.setPixel(1, 0, qRgb(255, 0, 255));
    pic.setPixel(2, 0, qRgb(255, 0, 254)); // one bit away from the key
    EXPECT_TRUE(same(bitmapRegion(pic, kMagenta), QRegion(0, 0, 1, 1) + QRegion(2, 0, 1, 1)));

    QImage plain(40, 20, QImage::Format_RGB32);
    plain.fill(qRgb(10, 10, 10));
    EXPECT_TRUE(same(bitmapRegion(plain, kMagenta), QRegion(0, 0, 40, 20)));

    // Black borders cut away with the key 0, 0, 0.
    QImage framed(40, 20, QImage::Format_RGB32);
    framed.fill(Qt::black);
    for (int y = 2; y < 18; ++y)
        for (int x = 3; x < 37; ++x)
            framed.setPixel(x, y, qRgb(200, 100, 0));
    // Columns 3 to 36 and rows 2 to 17 were painted, which gives 34 x 16.
    EXPECT_TRUE(same(bitmapRegion(framed, 0), QRegion(3, 2, 34, 16)));

    EXPECT_TRUE(bitmapRegion(QImage(), kMagenta).isEmpty());
}

TEST(Outline, BitmapRegionMatchesAPixelByPixelReading)
{
    std::mt19937 rng(7);
    QImage pic(61, 37, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 255), qRgb(0, 0, 0), qRgb(255, 0, 254)};
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            pic.setPixel(x, y, colours[rng() % 3]);
    // Repeated rows exercise the merging of bands.
    for (int x = 0; x < pic.width(); ++x)
        for (int y = 10; y < 15; ++y)
            pic.setPixel(x, y, pic.pixel(x, 9));
    for (const QImage& img : {pic, pic.convertToFormat(QImage::Format_RGB888)}) {
        QRegion r = bitmapRegion(img, kMagenta);
        // Starts at -1 and ends at the size itself to cover a one-pixel frame outside the picture,
        // where nothing may be inside.
        for (int y = -1; y <= pic.height(); ++y)
            for (int x = -1; x <= pic.width(); ++x) {
                // contains() comes first because pixel() is not valid outside the picture.
                bool inside = pic.rect().contains(x, y) && pic.pixel(x, y) != colours[0];
                ASSERT_EQ(r.contains(QPoint(x, y)), inside) << x << "," << y;
            }
    }
}

TEST(Outline, PolygonRecordsMakeTheOutline)
{
    EXPECT_TRUE(same(declared("N4\r\nP0,0\r\nP100,0\r\nP100,50\r\nP0,50\r\n"), QRegion(0, 0, 100, 50)));
    // Three points of four: no polygon outline.
    EXPECT_TRUE(declared("N4\r\nP0,0\r\nP100,0\r\nP100,50\r\n").isEmpty());
    // A self-crossing bow tie keeps its left and right halves only.
    QRegion tie = declared("N4\r\nP0,0\r\nP100,100\r\nP100,0\r\nP0,100\r\n");
    // The edges cross at (50, 50), leaving one triangle on the left side and one on the right.
    EXPECT_TRUE(tie.contains(QPoint(10, 50)));
    EXPECT_TRUE(tie.contains(QPoint(90, 50)));
    EXPECT_FALSE(tie.contains(QPoint(50, 10)));
    EXPECT_FALSE(tie.contains(QPoint(50, 90)));
}

TEST(Outline, SeveralPolygonsOverlapToAHoleByTheOddEvenRule)
{
    QRegion two = declared("M8,2,4,4\r\nP0,0\r\nP100,0\r\nP100,100\r\nP0,100\r\n"
                           "P50,50\r\nP150,50\r\nP150,150\r\nP50,150\r\n");
    QRegion want = QRegion(0, 0, 100, 100).xored(QRegion(50, 50, 100, 100));
    EXPECT_TRUE(same(two, want));
    // (75, 75) lies in both squares, an even count, so it is outside.
    EXPECT_FALSE(two.contains(QPoint(75, 75)));
    EXPECT_TRUE(two.contains(QPoint(25, 25)));
    EXPECT_TRUE(two.contains(QPoint(125, 125)));
}

TEST(Outline, CountsAddingUpToMoreThanThePointsAreCutToThePointsReceived)
{
    // Five points declared, counts 4 and 4: the second polygon gets one point.
    QRegion cut = declared("M5,2,4,4\r\nP0,0\r\nP100,0\r\nP100,50\r\nP0,50\r\nP300,300\r\n");
    // A polygon of one point encloses nothing, so only the first rectangle is left.
    EXPECT_TRUE(same(cut, QRegion(0, 0, 100, 50)));
    // Counts that add up to fewer points leave the rest unused.
    QRegion fewer = declared("M6,1,4\r\nP0,0\r\nP10,0\r\nP10,10\r\nP0,10\r\nP50,50\r\nP60,60\r\n");
    EXPECT_TRUE(same(fewer, QRegion(0, 0, 10, 10)));
}

TEST(Outline, PolygonFarOutsideIsCutToTheWindowBounds)
{
    QRegion huge =
        declared("N4\r\nP-30000,-30000\r\nP30000,-30000\r\nP30000,30000\r\nP-30000,30000\r\n", QRect(0, 0, 300, 120));
    EXPECT_TRUE(same(huge, QRegion(0, 0, 300, 120)));
}

TEST(Outline, PointsAtTheEndsOfTheNumberRangeAreCutToTheBounds)
{
    const QRect bounds(0, 0, 300, 120);
    // The first case goes past the 32-bit range and the others use its ends, where a width or
    // height of 2147483647 + 2147483648 no longer fits in 32 signed bits.
    struct Case {
        const char* records;
        QRegion want;
    } cases[] = {
        {"N4\r\nP-9.9e40,-9.9e40\r\nP9.9e40,-9.9e40\r\nP9.9e40,9.9e40\r\nP-9.9e40,9.9e40\r\n", QRegion(bounds)},
        {"N4\r\nP-2147483648,0\r\nP2147483647,0\r\nP2147483647,50\r\nP-2147483648,50\r\n", QRegion(0, 0, 300, 50)},
        {"N4\r\nP0,-2147483648\r\nP100,-2147483648\r\nP100,2147483647\r\nP0,2147483647\r\n", QRegion(0, 0, 100, 120)},
    };
    for (const Case& k : cases)
        EXPECT_TRUE(same(declared(k.records, bounds), k.want)) << k.records;

    // A skin found by fuzzing: its points run to -9.9e40.
    QFile f(QStringLiteral(TONVIK_SOURCE_DIR "/tests/skin/fixtures/skin-outline-overflow.skin"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    SkinParser p(f.readAll());
    // Unlike the text given to declared(), this is a whole skin with a header before its records.
    p.readHeader();
    SkinRecord r;
    while (p.next(r)) {}
    ASSERT_TRUE(p.outline().complete());
    const QRegion shape = p.outline().region(bounds);
    // An empty region needs its own test, since contains() is false for its null rectangle.
    EXPECT_TRUE(bounds.contains(shape.boundingRect()) || shape.isEmpty());
}
