#pragma once
#include <QPoint>
#include <QRect>
#include <Qt>
#include <cstdint>

namespace tonvik {
struct Core;

// Moving the frameless window by its bare face, and snapping it to the edges.
class WindowDrag {
public:
    explicit WindowDrag(Core& c) : c(c) {}
    // Mouse on the bare window; positions in window pixels.
    void MouseDown(Qt::MouseButtons buttons, QPoint pos);
    void MouseMove(QPoint pos);
    void MouseUp();
    void SnapToEdges();
    QRect GetWorkArea() const; // twips
    bool dragging() const { return DragFlag != 0; }

private:
    Core& c;
    int16_t DragFlag = 0;
    int32_t IX = 0, IY = 0, FX = 0, FY = 0;
};

} // namespace tonvik
