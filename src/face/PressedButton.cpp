/*
 * Shows the picture of the pressed button, cut from the face's resource picture, and reports only
 * the release to Buttons.
 */
#include "face/PressedButton.h"

#include "skin/Buttons.h"
#include "skin/Face.h"
#include "skin/SkinPixels.h"

#include <QMouseEvent>
#include <QPainter>

namespace tonvik {

PressedButton::PressedButton(const Face& face, Buttons& buttons, QWidget* parent)
    : QWidget(parent), m_face(face), m_buttons(buttons)
{
    setMouseTracking(true);
    hide();
}

void PressedButton::sync()
{
    const PressedButtonElement& e = m_face.pressedButton;
    setGeometry(e.rect);
    setToolTip(e.tip);
    setVisible(e.visible);
    if (e.visible)
        raise();
    // Painted at once rather than queued, so a visible overlay shows the new picture before sync()
    // returns.
    repaint();
}

void PressedButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const PressedButtonElement& e = m_face.pressedButton;
    paintSkinPixels(p, rect(),
                    [&](QPainter& q, const QRect&) { q.drawImage(QPoint(0, 0), m_face.resourcePicture, e.src); });
}

void PressedButton::mousePressEvent(QMouseEvent* e)
{
    // Qt passes an ignored mouse event on to the parent widget; accepting it ends it here.
    e->accept();
}

void PressedButton::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
}

void PressedButton::mouseReleaseEvent(QMouseEvent*)
{
    m_buttons.pressedButtonUp();
}

} // namespace tonvik
