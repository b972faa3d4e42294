#include "skin/WindowDrag.h"

#include "app/Core.h"
#include "platform/Screen.h"
#include "skin/Buttons.h"

#include <cmath>

namespace tonvik {

int WindowDrag::twipX() const { return c.st.TwipX > 0 ? c.st.TwipX : 15; }
int WindowDrag::twipY() const { return c.st.TwipY > 0 ? c.st.TwipY : 15; }

void WindowDrag::MouseDown(Qt::MouseButtons buttons, QPoint pos)
{
    const int tx = twipX(), ty = twipY();
    if (buttons & Qt::LeftButton) {
        if (DragFlag != 0)
            return;
        IX = tx * pos.x();
        IY = ty * pos.y();
        FX = tx * c.face.winPos.x();
        FY = ty * c.face.winPos.y();
        DragFlag = -1;
    } else if (buttons & Qt::RightButton) {
        // The tray menu at the pointer; it runs by itself.
        if (c.win.popupMenu)
            c.win.popupMenu(c.face.winPos + pos);
    }
}

void WindowDrag::MouseMove(QPoint pos)
{
    if (DragFlag != -1) {
        if (c.buttons)
            c.buttons->LeaveButtons();
        return;
    }
    const int tx = twipX(), ty = twipY();
    int32_t left = tx * pos.x() - IX + FX, top = ty * pos.y() - IY + FY;
    QPoint px(int(std::lround(double(left) / tx)), int(std::lround(double(top) / ty)));
    FX = px.x() * tx;
    FY = px.y() * ty;
    if (px != c.face.winPos) {
        c.face.winPos = px;
        c.face.notify(Face::Part::Window);
    }
}

void WindowDrag::MouseUp()
{
    DragFlag = 0;
    if (c.cfg.WinSnap != 0)
        SnapToEdges();
}

void WindowDrag::SnapToEdges()
{
    const QRect work = GetWorkArea();
    if (c.cfg.WinSnap == 0 || work.isEmpty())
        return;
    const int tx = twipX(), ty = twipY();
    const int32_t width = c.face.winSize.width() * tx, height = c.face.winSize.height() * ty;
    const int32_t right = work.x() + work.width(), bottom = work.y() + work.height();
    int32_t left = c.face.winPos.x() * tx, top = c.face.winPos.y() * ty;
    if (top > -240 && top < 240)
        top = 0;
    if (left > -240 && left < 240)
        left = 0;
    if (top + height > bottom - 240 && top + height < bottom + 240)
        top = bottom - height - 15;
    if (left + width > right - 240 && left + width < right + 240)
        left = right - width;
    QPoint px(int(std::lround(double(left) / tx)), int(std::lround(double(top) / ty)));
    if (px != c.face.winPos) {
        c.face.winPos = px;
        c.face.notify(Face::Part::Window);
    }
}

QRect WindowDrag::GetWorkArea() const
{
    if (!c.svc.screen)
        return {};
    const QRect px = c.svc.screen->workArea();
    const int tx = twipX(), ty = twipY();
    return QRect(px.x() * tx, px.y() * ty, px.width() * tx, px.height() * ty);
}

} // namespace tonvik
