#pragma once
#include <QString>

namespace tonvik {
struct Core;

// The bitmap-font displays 1 to 6.
class BitmapText {
public:
    explicit BitmapText(Core& c) : c(c) {}
    void SetDD(int index, double value);
    void SetDD(int index, const QString& text);
    // The face repaint: redraws displays 1 to 6 and refreshes the clock label.
    void Repaint();

private:
    Core& c;
};

} // namespace tonvik
