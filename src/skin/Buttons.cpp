/*
 * Switches the hot areas between their plain, outlined and pressed looks and turns a release into
 * a command signal. The number of the button last hovered ties the methods together: hovering sets
 * it, leaving clears it, and a release over the pressed picture reads it to know which button was
 * meant.
 */
#include "skin/Buttons.h"

#include "skin/Face.h"

namespace tonvik {

namespace {
bool isButton(int n)
{
    return n >= 1 && n <= Face::kButtons;
}
} // namespace

void Buttons::setBorder(int n, bool on)
{
    // Numbers out of range are ignored, so callers may pass 0 for no button.
    if (!isButton(n) || m_face.buttons[n].border == on)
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

void Buttons::buttonDown(int n)
{
    if (!isButton(n))
        return;
    const QRect r = m_face.buttons[n].rect;
    PressedButtonElement& t = m_face.pressedButton;
    t.rect = r;
    t.src = QRect(m_face.downX[n], m_face.downY[n], r.width(), r.height());
    t.tip = m_face.buttons[n].tip;
    t.visible = true;
    m_face.notify(Face::Part::PressedButton);
}

void Buttons::buttonUp(int n)
{
    // The look is reset before the signal, so a directly connected slot finds the button already
    // released.
    hidePressedButton();
    setBorder(n, false);
    emit command(int16_t(n));
}

void Buttons::mouseMoveOver(int n)
{
    if (n == m_lastIndex)
        return;
    if (m_face.hoverStyle == 1) {
        setBorder(m_lastIndex, false);
        setBorder(n, true);
    } else if (m_face.hoverStyle == 2) {
        buttonDown(n);
    }
    m_lastIndex = int16_t(n);
}

void Buttons::leaveButtons()
{
    if (m_lastIndex == 0)
        return;
    setBorder(m_lastIndex, false);
    m_lastIndex = 0;
    hidePressedButton();
}

void Buttons::pressedButtonUp()
{
    buttonUp(m_lastIndex);
}

bool Buttons::lookKey(QChar key)
{
    const char16_t k = key.unicode();
    if (k != 27 && k != u'`' && k != u'~')
        return false;
    for (int n = 1; n <= 50; ++n) {
        ButtonElement& b = m_face.buttons[n];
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
    // "~" concerns outlines alone, so the labels keep their look; Escape makes them see-through
    // and "`" opaque.
    if (k != u'~')
        for (int n = 1; n <= 20; ++n) {
            m_face.labels[n].opaque = k == u'`';
            m_face.notify(Face::Part::Label, n);
        }
    return true;
}

} // namespace tonvik
