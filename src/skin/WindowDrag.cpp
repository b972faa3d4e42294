/*
 * Drags the window with the left button and snaps it to screen edges on release. A press stores
 * the pointer and window positions in twips, each move adds the pointer's travel, and the release
 * ends the drag. The face holds the position in whole pixels and is notified when that changes.
 */
#include "skin/WindowDrag.h"

#include "common/Config.h"
#include "common/Twips.h"
#include "common/WindowHooks.h"
#include "platform/Screen.h"
#include "platform/WindowSystem.h"
#include "skin/Buttons.h"
#include "skin/Face.h"

#include <cmath>

namespace tonvik {

void WindowDrag::mouseDown(Qt::MouseButtons buttons, QPoint pos)
{
    const int tx = m_twips.x(), ty = m_twips.y();
    if (buttons & Qt::LeftButton) {
        if (m_dragFlag != 0)
            return;
        m_grabX = tx * pos.x();
        m_grabY = ty * pos.y();
        m_knobX = tx * m_face.winPos.x();
        m_knobY = ty * m_face.winPos.y();
        m_dragFlag = -1;
    } else if (buttons & Qt::RightButton) {
        // The tray menu at the pointer; it runs by itself.
        m_win.popupMenu(m_face.winPos + pos);
    }
}

void WindowDrag::mouseMove(QPoint pos)
{
    if (m_dragFlag != -1) {
        m_buttons.leaveButtons();
        return;
    }
    const int tx = m_twips.x(), ty = m_twips.y();
    // pos is relative to the window. At 15 twips per pixel, a window at 100 grabbed at 10 with the
    // pointer now at 14 gives 210 - 150 + 1500 = 1560, so pixel 104.
    int32_t left = tx * pos.x() - m_grabX + m_knobX, top = ty * pos.y() - m_grabY + m_knobY;
    QPoint px(int(std::lround(double(left) / tx)), int(std::lround(double(top) / ty)));
    // The next pos is measured from the moved window, so the base must move with it.
    m_knobX = px.x() * tx;
    m_knobY = px.y() * ty;
    if (px != m_face.winPos) {
        m_face.winPos = px;
        m_face.notify(Face::Part::Window);
    }
}

void WindowDrag::mouseUp()
{
    m_dragFlag = 0;
    if (m_cfg.winSnap != 0)
        snapToEdges();
}

void WindowDrag::snapToEdges()
{
    const QRect work = getWorkArea();
    if (m_cfg.winSnap == 0 || work.isEmpty() || m_windows.desktopPlaces())
        return;
    const int tx = m_twips.x(), ty = m_twips.y();
    const int32_t width = m_face.winSize.width() * tx, height = m_face.winSize.height() * ty;
    const int32_t right = work.x() + work.width(), bottom = work.y() + work.height();
    int32_t left = m_face.winPos.x() * tx, top = m_face.winPos.y() * ty;
    if (top > -240 && top < 240)
        top = 0;
    if (left > -240 && left < 240)
        left = 0;
    if (top + height > bottom - 240 && top + height < bottom + 240)
        top = bottom - height - 15;
    // Tested after the left edge, so the right edge wins when both are near. With right at 28800
    // and a width of 6000, a left of 22650 becomes 22800.
    if (left + width > right - 240 && left + width < right + 240)
        left = right - width;
    QPoint px(int(std::lround(double(left) / tx)), int(std::lround(double(top) / ty)));
    if (px != m_face.winPos) {
        m_face.winPos = px;
        m_face.notify(Face::Part::Window);
    }
}

QRect WindowDrag::getWorkArea() const
{
    const QRect px = m_screen.workArea();
    const int tx = m_twips.x(), ty = m_twips.y();
    return QRect(px.x() * tx, px.y() * ty, px.width() * tx, px.height() * ty);
}

} // namespace tonvik
