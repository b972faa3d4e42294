#pragma once
// Made-up classic skins for the tests: every sprite of every bitmap is filled
// with a colour of its own, so a picture of the window shows whether each
// sprite landed in its place. Written as a folder or zipped the ways skins
// are found in the wild.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <map>
#include <vector>

namespace tonvik::wszgen {

struct Sprite {
    QString file; // the bitmap, lower case
    QString name; // "cbuttons.play", "numbers.digit3", "text.0.4", ...
    QRect rect;   // in the bitmap
};

// Every sprite, in drawing order (a bitmap's background first).
const std::vector<Sprite>& sprites();
// The colour of a sprite; invalid for an unknown name.
QColor spriteColour(const QString& name);
// The bitmaps, by file name.
std::map<QString, QImage> bitmaps();

struct Variant {
    bool subFolder = false;       // everything inside "Classic Test/"
    bool upperCase = false;       // MAIN.BMP, CBUTTONS.BMP, ...
    bool missingOptional = false; // no nums_ex.bmp, balance.bmp or region.txt
    bool region = true;           // region.txt with two polygons in [Normal]
};

// region.txt: the title bar and the body as two polygons, the two rows
// between them cut away.
QByteArray regionText();

// Writes the skin as a .wsz archive; false when it cannot be written.
bool writeWsz(const QString& path, const Variant& v);
// Writes the skin's files into a folder.
bool writeFolder(const QString& dir, const Variant& v);

} // namespace tonvik::wszgen
