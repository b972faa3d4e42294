/*
 * Mirrors one button of the face as a child widget: sync() copies that button's state in, painting
 * uses the copied look, and mouse events go to Buttons under the same index.
 */
#include "face/HotArea.h"

#include "skin/Buttons.h"
#include "skin/Face.h"

#include <QPainter>

namespace tonvik {

HotArea::HotArea(const Face& face, Buttons& buttons, int number, QWidget* parent)
    : QWidget(parent), m_face(face), m_buttons(buttons), m_index(number)
{
    // Qt otherwise reports moves only while a mouse button is held, so hovering would be missed.
    setMouseTracking(true);
    hide();
}

void HotArea::sync()
{
    const ButtonElement& e = m_face.buttons[m_index];
    setGeometry(e.rect);
    setToolTip(e.tip);
    m_border = e.border;
    m_filled = e.opaque;
    setVisible(e.visible);
    update();
}

void HotArea::paintEvent(QPaintEvent*)
{
    if (!m_border && !m_filled)
        return;
    QPainter p(this);
    if (m_filled)
        p.fillRect(rect(), opaqueColour(m_face.background));
    if (m_border) {
        p.setPen(QPen(Qt::black, 1));
        // A one-pixel outline spans one pixel more than its rectangle, so a 20 by 10 area passes
        // 19 by 9.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void HotArea::mouseMoveEvent(QMouseEvent*)
{
    m_buttons.mouseMoveOver(m_index);
}

void HotArea::mousePressEvent(QMouseEvent*)
{
    m_buttons.buttonDown(m_index);
}

void HotArea::mouseReleaseEvent(QMouseEvent*)
{
    m_buttons.buttonUp(m_index);
}

} // namespace tonvik
