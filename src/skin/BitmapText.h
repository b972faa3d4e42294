#pragma once
#include "skin/FaceRoles.h"

#include <QPoint>
#include <QString>
#include <QTime>
#include <cstdint>

namespace tonvik {
struct Config;
class Clock;
class Face;

// The bitmap-font displays 1 to 6. showDisplay works out which cells of the resource
// picture a display shows and where; the window copies them onto the face.
class BitmapText {
public:
    BitmapText(Face& face, const Config& cfg, Clock& clock) : m_face(face), m_cfg(cfg), m_clock(clock) {}
    void showDisplay(int index, double value);
    void showDisplay(int index, const QString& text);
    void showDisplay(Display d, double value) { showDisplay(+d, value); }
    void showDisplay(Display d, const QString& text) { showDisplay(+d, text); }
    // Where a scrolling name goes on from, 1 for its first character.
    void scrollFrom(int16_t start) { m_scrollStart = start; }
    int16_t scrollStart() const { return m_scrollStart; }

    // The cell of character ch in the compact font (style 3): x = column, y = row.
    static QPoint compactCell(QChar ch);

private:
    void draw(int index, double value, const QString* text);
    Face& m_face;
    const Config& m_cfg;
    Clock& m_clock;
    int16_t m_scrollStart = 1;
};

} // namespace tonvik
