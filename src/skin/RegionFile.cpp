/*
 * Builds one region from the polygons of a section in a text. The lines are walked first and the
 * raw count and point lists kept; only then are both turned into numbers and the points dealt out,
 * count by count. The two keys may therefore come in either order, and a repeated key replaces the
 * earlier value.
 */
#include "skin/RegionFile.h"

#include "common/TextCodec.h"

#include <QPolygon>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace tonvik {

namespace {

// Parts that are not whole numbers are dropped without leaving a gap, so later ones move up a
// place; only kept numbers count towards the limit.
std::vector<int> numbers(const QString& value, size_t most)
{
    static const QRegularExpression kSeparators(QStringLiteral("[\\s,;]+"));
    std::vector<int> out;
    for (const QString& part : value.split(kSeparators, Qt::SkipEmptyParts)) {
        if (out.size() >= most)
            break;
        bool ok = false;
        const int v = part.toInt(&ok);
        if (ok)
            out.push_back(std::clamp(v, 0, 4096));
    }
    return out;
}

} // namespace

QRegion RegionFile::parse(const QByteArray& bytes, const QString& section)
{
    const QString text = decodeText(bytes);
    QString current, counts, points;
    bool inSection = false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            const qsizetype end = line.indexOf(u']');
            current = line.mid(1, end < 0 ? -1 : end - 1).trimmed().toString();
            inSection = current.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inSection || eq < 0)
            continue;
        const QStringView key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).toString();
        if (key.compare(u"NumPoints", Qt::CaseInsensitive) == 0)
            counts = value;
        else if (key.compare(u"PointList", Qt::CaseInsensitive) == 0)
            points = value;
    }
    const std::vector<int> n = numbers(counts, kMaxPolygons);
    const std::vector<int> xy = numbers(points, 2 * size_t(kMaxPoints));
    QRegion region;
    size_t at = 0;
    for (int count : n) {
        // Counts 4, 5 with seven points give a polygon of four and one of the three left; 3 is
        // below 5, so the loop ends there. The division drops an odd last coordinate.
        const size_t have = (xy.size() - at) / 2;
        const size_t take = std::min<size_t>(size_t(count), have);
        if (take >= 3) {
            QPolygon poly;
            poly.reserve(qsizetype(take));
            for (size_t i = 0; i < take; ++i)
                poly << QPoint(xy[at + 2 * i], xy[at + 2 * i + 1]);
            region = region.united(QRegion(poly, Qt::OddEvenFill));
        }
        // Moves on even when fewer than three points were taken and nothing was drawn, so the next
        // polygon starts at its own points.
        at += 2 * take;
        if (take < size_t(count))
            break;
    }
    return region;
}

} // namespace tonvik
