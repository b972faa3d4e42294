#pragma once
#include <QPoint>
#include <QString>

namespace tonvik {
struct Core;

// The bitmap-font displays 1 to 6. SetDD works out which cells of the resource
// picture a display shows and where; the window copies them onto the face.
class BitmapText {
public:
    explicit BitmapText(Core& c) : c(c) {}
    void SetDD(int index, double value);
    void SetDD(int index, const QString& text);
    // The face repaint: redraws displays 1 to 6 and refreshes the clock label.
    void Repaint();

    // The cell of character ch in the compact font (style 3): x = column, y = row.
    static QPoint CompactCell(QChar ch);

private:
    void draw(int index, double value, const QString* text);
    Core& c;
};

} // namespace tonvik
