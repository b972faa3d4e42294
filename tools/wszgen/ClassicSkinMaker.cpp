/*
 * Draws a set of skin bitmaps in which each sprite gets its own flat colour, and writes them to a
 * folder or a zip archive. A table of sprite rectangles is built once; a sprite's index in it
 * decides its colour, both when painting and when looking a colour up by name. Both writers get
 * the same map of stored names to bytes, which applies the variant's naming and omissions, so
 * folder and archive hold the same files.
 */
#include "ClassicSkinMaker.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QPainter>

#include <zip.h>

namespace tonvik::wszgen {

namespace {

// Decides which bitmaps exist. A file named in makeSprites needs an entry here, because bitmaps()
// creates its images from this map before painting on them.
const std::map<QString, QSize>& sizes()
{
    static const std::map<QString, QSize> kSizes = {
        {"main.bmp", {275, 116}},   {"titlebar.bmp", {344, 87}}, {"cbuttons.bmp", {136, 36}}, {"numbers.bmp", {99, 13}},
        {"nums_ex.bmp", {108, 13}}, {"text.bmp", {155, 18}},     {"posbar.bmp", {307, 10}},   {"volume.bmp", {68, 433}},
        {"balance.bmp", {47, 433}}, {"shufrep.bmp", {92, 85}},   {"monoster.bmp", {58, 24}},  {"playpaus.bmp", {42, 9}},
    };
    return kSizes;
}

// Builds the table in paint order. Position matters twice: a later sprite covers an earlier one,
// as main.vis does on main, and the index picks the colour, so a sprite inserted in the middle
// changes the colour of those after it.
std::vector<Sprite> makeSprites()
{
    std::vector<Sprite> s;
    auto add = [&s](const char* file, const QString& name, QRect r) { s.push_back({QLatin1String(file), name, r}); };
    add("main.bmp", "main", {0, 0, 275, 116});
    add("main.bmp", "main.vis", {24, 43, 76, 16});
    const char* titles[] = {"menu", "minimise", "close"};
    for (int i = 0; i < 3; ++i) {
        add("titlebar.bmp", QStringLiteral("title.%1").arg(QLatin1String(titles[i])), {9 * i, 0, 9, 9});
        add("titlebar.bmp", QStringLiteral("title.%1.pressed").arg(QLatin1String(titles[i])), {9 * i, 9, 9, 9});
    }
    add("titlebar.bmp", "title.shade", {0, 18, 9, 9});
    add("titlebar.bmp", "title.shade.pressed", {9, 18, 9, 9});
    add("titlebar.bmp", "title.active", {27, 0, 275, 14});
    add("titlebar.bmp", "title.inactive", {27, 15, 275, 14});
    const struct {
        const char* name;
        int x, w, h;
    } buttons[] = {{"previous", 0, 23, 18}, {"play", 23, 23, 18}, {"pause", 46, 23, 18},
                   {"stop", 69, 23, 18},    {"next", 92, 22, 18}, {"eject", 114, 22, 16}};
    for (const auto& b : buttons) {
        add("cbuttons.bmp", QStringLiteral("cbuttons.%1").arg(QLatin1String(b.name)), {b.x, 0, b.w, b.h});
        // The pressed row starts right below the normal one, at the button's own height: y 18 for
        // play, but y 16 for eject.
        add("cbuttons.bmp", QStringLiteral("cbuttons.%1.pressed").arg(QLatin1String(b.name)), {b.x, b.h, b.w, b.h});
    }
    for (int d = 0; d < 10; ++d) {
        add("numbers.bmp", QStringLiteral("numbers.digit%1").arg(d), {9 * d, 0, 9, 13});
        add("nums_ex.bmp", QStringLiteral("nums_ex.digit%1").arg(d), {9 * d, 0, 9, 13});
    }
    add("numbers.bmp", "numbers.blank", {90, 0, 9, 13});
    add("nums_ex.bmp", "nums_ex.blank", {90, 0, 9, 13});
    add("nums_ex.bmp", "nums_ex.minus", {99, 0, 9, 13});
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 31; ++c)
            add("text.bmp", QStringLiteral("text.%1.%2").arg(r).arg(c), {5 * c, 6 * r, 5, 6});
    add("posbar.bmp", "posbar", {0, 0, 248, 10});
    add("posbar.bmp", "posbar.thumb", {248, 0, 29, 10});
    add("posbar.bmp", "posbar.thumb.pressed", {278, 0, 29, 10});
    for (const char* file : {"volume.bmp", "balance.bmp"}) {
        // Cuts off ".bmp", so the sprites are called "volume.0" or "balance.thumb".
        const QString base = QString::fromLatin1(file).chopped(4);
        const int w = QString::fromLatin1(file) == u"volume.bmp" ? 68 : 47;
        // The 28 strips of 15 rows end at y 420; the thumbs start at 422 and their 11 rows reach
        // the bitmap's full height of 433.
        for (int k = 0; k < 28; ++k)
            add(file, QStringLiteral("%1.%2").arg(base).arg(k), {0, 15 * k, w, 15});
        add(file, base + QStringLiteral(".thumb.pressed"), {0, 422, 14, 11});
        add(file, base + QStringLiteral(".thumb"), {15, 422, 14, 11});
    }
    const char* looks[] = {"off", "off.pressed", "on", "on.pressed"};
    for (int i = 0; i < 4; ++i) {
        add("shufrep.bmp", QStringLiteral("repeat.%1").arg(QLatin1String(looks[i])), {0, 15 * i, 28, 15});
        add("shufrep.bmp", QStringLiteral("shuffle.%1").arg(QLatin1String(looks[i])), {28, 15 * i, 47, 15});
    }
    add("shufrep.bmp", "eq.off", {0, 61, 23, 12});
    add("shufrep.bmp", "eq.on", {0, 73, 23, 12});
    add("shufrep.bmp", "pl.off", {23, 61, 23, 12});
    add("shufrep.bmp", "pl.on", {23, 73, 23, 12});
    add("monoster.bmp", "stereo.on", {0, 0, 29, 12});
    add("monoster.bmp", "stereo.off", {0, 12, 29, 12});
    add("monoster.bmp", "mono.on", {29, 0, 27, 12});
    add("monoster.bmp", "mono.off", {29, 12, 27, 12});
    add("playpaus.bmp", "playpaus.play", {0, 0, 9, 9});
    add("playpaus.bmp", "playpaus.pause", {9, 0, 9, 9});
    add("playpaus.bmp", "playpaus.stop", {18, 0, 9, 9});
    add("playpaus.bmp", "playpaus.work.on", {36, 0, 3, 9});
    add("playpaus.bmp", "playpaus.work.off", {39, 0, 3, 9});
    return s;
}

// Seven steps per component: 343 colours, none grey-equal to the toolkit's
// window background and all far enough apart to tell on a screenshot.
QColor colourOf(size_t i)
{
    static const int kSteps[7] = {30, 65, 100, 135, 170, 205, 240};
    return QColor(kSteps[i % 7], kSteps[(i / 7) % 7], kSteps[(i / 49) % 7]);
}

// Turns a lower-case bitmap name into the name written out. The upper-case option leaves the
// folder prefix as it is: with both options main.bmp becomes "Classic Test/MAIN.BMP".
QString stored(const QString& name, const Variant& v)
{
    QString n = v.upperCase ? name.toUpper() : name;
    if (v.upperCase && name == u"cbuttons.bmp")
        n = QStringLiteral("CButtons.BMP"); // mixed, as some skins spell it
    return v.subFolder ? QStringLiteral("Classic Test/") + n : n;
}

std::map<QString, QByteArray> files(const Variant& v)
{
    std::map<QString, QByteArray> out;
    for (const auto& [name, img] : bitmaps()) {
        if (v.missingOptional && (name == u"nums_ex.bmp" || name == u"balance.bmp"))
            continue;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
        out[stored(name, v)] = bytes;
    }
    // Leaving out the optional files wins over the region flag, which is on by default.
    if (v.region && !v.missingOptional)
        out[stored(QStringLiteral("region.txt"), v)] = regionText();
    out[stored(QStringLiteral("readme.txt"), v)] = "A made-up classic skin for the Tonvik Pro tests.\r\n";
    return out;
}

} // namespace

// The table is made on the first call and shared afterwards, so indexes stay the same for the
// whole run.
const std::vector<Sprite>& sprites()
{
    static const std::vector<Sprite> kSprites = makeSprites();
    return kSprites;
}

// Searches by exact, case-sensitive name and derives the colour from the index found, just as
// bitmaps() does when painting.
QColor spriteColour(const QString& name)
{
    const auto& s = sprites();
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].name == name)
            return colourOf(i);
    return QColor();
}

std::map<QString, QImage> bitmaps()
{
    std::map<QString, QImage> out;
    for (const auto& [name, size] : sizes()) {
        QImage img(size, QImage::Format_RGB32);
        // This near-black stays visible wherever no sprite lies, such as column 277 between the
        // two posbar thumbs.
        img.fill(QColor(12, 12, 12));
        out[name] = img;
    }
    const auto& s = sprites();
    for (size_t i = 0; i < s.size(); ++i) {
        QImage& img = out[s[i].file];
        // The painter ends with each pass of the loop, which matters because an image takes one
        // active painter at a time and the next sprite is often on the same bitmap.
        QPainter p(&img);
        const QColor c = colourOf(i);
        p.fillRect(s[i].rect, c);
        // A darker rim tells neighbouring sprites apart by eye; the middle
        // keeps the sprite's own colour.
        if (s[i].rect.width() >= 5 && s[i].rect.height() >= 5 && s[i].name != u"main") {
            p.setPen(c.darker(160));
            // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width
            // and height, so it is shrunk by one to stay off the neighbours. A 5 by 6 text cell
            // keeps a 3 by 4 middle.
            p.drawRect(s[i].rect.adjusted(0, 0, -1, -1));
        }
    }
    return out;
}

QByteArray regionText()
{
    return "; two polygons: the title bar and the body\r\n"
           "[Normal]\r\n"
           "NumPoints=4,4\r\n"
           "PointList=0,0, 275,0, 275,14, 0,14,  0,16 275,16 275,116 0,116\r\n"
           "[WindowShade]\r\n"
           "NumPoints=4\r\n"
           "PointList=0,0, 275,0, 275,14, 0,14\r\n";
}

// Stops at the first file that fails; those written before it stay on disk.
bool writeFolder(const QString& dir, const Variant& v)
{
    for (const auto& [name, bytes] : files(v)) {
        const QString path = dir + u'/' + name;
        // Makes the target folder itself and, for the subfolder variant, the "Classic Test" level
        // that is part of the name.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

bool writeWsz(const QString& path, const Variant& v)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return false;
    const auto entries = files(v);
    // Must match the prefix that stored() puts before the names.
    if (v.subFolder)
        zip_dir_add(z, "Classic Test", ZIP_FL_ENC_UTF_8);
    for (const auto& [name, bytes] : entries) {
        // The final 0 means libzip neither copies nor frees the bytes; they still belong to
        // `entries`.
        zip_source_t* src = zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!src || zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            // A source belongs to the archive only once it was added, so after a failed add it is
            // released here. Discarding then drops the archive without writing it.
            zip_source_free(src);
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0; // the buffers in `entries` live until here
}

} // namespace tonvik::wszgen
