#pragma once
#include <QRect>

class QPainter;

namespace tonvik {
class Face;

// Paints what the face itself shows inside area: the background colour, the
// main picture, the display cells and the lights. Labels, hot areas, knobs and
// the other boxes are child widgets and paint themselves.
void paintFace(QPainter& p, const Face& face, const QRect& area);

} // namespace tonvik
