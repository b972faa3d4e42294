#include "skin/WindowDrag.h"

#include "app/Core.h"

namespace tonvik {

void WindowDrag::MouseDown(Qt::MouseButtons, QPoint) {}
void WindowDrag::MouseMove(QPoint) {}
void WindowDrag::MouseUp() {}
void WindowDrag::SnapToEdges() {}
QRect WindowDrag::GetWorkArea() const { return {}; }

} // namespace tonvik
