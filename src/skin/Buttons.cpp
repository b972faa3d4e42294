#include "skin/Buttons.h"

#include "skin/Face.h"

namespace tonvik {

namespace {
bool IsButton(int n)
{
    return n >= 1 && n <= Face::Buttons;
}
} // namespace

void Buttons::setBorder(int n, bool on)
{
    if (!IsButton(n) || m_face.buttons[n].border == on)
        return;
    m_face.buttons[n].border = on;
    m_face.notify(Face::Part::Button, n);
}

void Buttons::hidePressedButton()
{
    if (!m_face.pressedButton.visible)
        return;
    m_face.pressedButton.visible = false;
    m_face.notify(Face::Part::PressedButton);
}

void Buttons::ButtonDown(int n)
{
    if (!IsButton(n))
        return;
    const QRect r = m_face.buttons[n].rect;
    PressedButtonEl& t = m_face.pressedButton;
    t.rect = r;
    t.src = QRect(m_face.DownX[n], m_face.DownY[n], r.width(), r.height());
    t.tip = m_face.buttons[n].tip;
    t.visible = true;
    m_face.notify(Face::Part::PressedButton);
}

void Buttons::ButtonUp(int n)
{
    hidePressedButton();
    setBorder(n, false);
    emit command(int16_t(n));
}

void Buttons::MouseMoveOver(int n)
{
    if (n == LastIndex)
        return;
    if (m_face.hoverStyle == 1) {
        setBorder(LastIndex, false);
        setBorder(n, true);
    } else if (m_face.hoverStyle == 2) {
        ButtonDown(n);
    }
    LastIndex = int16_t(n);
}

void Buttons::LeaveButtons()
{
    if (LastIndex == 0)
        return;
    setBorder(LastIndex, false);
    LastIndex = 0;
    hidePressedButton();
}

void Buttons::pressedButtonUp()
{
    ButtonUp(LastIndex);
}

bool Buttons::LookKey(QChar key)
{
    const char16_t k = key.unicode();
    if (k != 27 && k != u'`' && k != u'~')
        return false;
    for (int n = 1; n <= 50; ++n) {
        ButtonEl& b = m_face.buttons[n];
        if (k == 27) {
            b.opaque = false;
            b.border = false;
        } else if (k == u'`') {
            b.opaque = true;
        } else {
            b.border = true;
        }
        m_face.notify(Face::Part::Button, n);
    }
    if (k != u'~')
        for (int n = 1; n <= 20; ++n) {
            m_face.labels[n].opaque = k == u'`';
            m_face.notify(Face::Part::Label, n);
        }
    return true;
}

} // namespace tonvik
