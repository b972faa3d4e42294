#pragma once
#include <QPoint>
#include <QRect>
#include <Qt>
#include <cstdint>

namespace tonvik {
struct Core;

// Moving the frameless window by its bare face, and snapping it to the edges.
// Positions are twips, as stored; the face keeps the window's place in pixels.
class WindowDrag {
public:
    explicit WindowDrag(Core& c) : c(c) {}
    // Mouse on the bare window; positions in window pixels.
    void MouseDown(Qt::MouseButtons buttons, QPoint pos);
    void MouseMove(QPoint pos);
    void MouseUp();
    void SnapToEdges();
    // The work area in twips; its right and bottom edges are x() + width()
    // and y() + height(). Empty when there is no screen.
    QRect GetWorkArea() const;
    bool dragging() const { return DragFlag != 0; }

private:
    int twipX() const;
    int twipY() const;
    Core& c;
    int16_t DragFlag = 0;
    // 32-bit: twips pass 32767 on screens wider than 2184 pixels.
    int32_t IX = 0, IY = 0, FX = 0, FY = 0;
};

} // namespace tonvik
