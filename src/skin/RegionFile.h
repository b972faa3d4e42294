#pragma once
// A window outline kept in a file of its own, as classic skins ship it
// (region.txt): sections of NumPoints = a, b, ... and PointList = x, y, x, y,
// ..., one polygon per count, the polygons joined.
#include <QByteArray>
#include <QRegion>
#include <QString>

namespace tonvik {

class RegionFile {
public:
    // Largest number of polygons and of points read from one section.
    static constexpr int kMaxPolygons = 1024;
    static constexpr int kMaxPoints = 65536;

    // The outline of `section` (its name matched without regard to case);
    // empty when the section is missing or declares no usable polygon.
    // Points past the declared counts are ignored; counts past the points
    // given are cut. Coordinates are kept within 0 to 4096.
    static QRegion parse(const QByteArray& text, const QString& section);
};

} // namespace tonvik
