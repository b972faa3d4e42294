/*
 * Shows hovering and pressing by changing the face's elements and notifying it of the part to
 * redraw. LastIndex holds the button the mouse was last over, 0 for none, and links hovering,
 * leaving and the release of the pressed picture. A release ends in the command signal with the
 * button's number.
 */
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
    // Button 0 is let through without effect, so callers may pass LastIndex when no button is
    // hovered.
    if (!IsButton(n) || m_face.Btn[n].border == on)
        return;
    m_face.Btn[n].border = on;
    m_face.notify(Face::Part::Button, n);
}

void Buttons::hideTmpBtn()
{
    if (!m_face.TmpBtn.visible)
        return;
    m_face.TmpBtn.visible = false;
    m_face.notify(Face::Part::TmpBtn);
}

void Buttons::ButtonDown(int n)
{
    if (!IsButton(n))
        return;
    const QRect r = m_face.Btn[n].rect;
    TmpBtnEl& t = m_face.TmpBtn;
    t.rect = r;
    t.src = QRect(m_face.DownX[n], m_face.DownY[n], r.width(), r.height());
    t.tip = m_face.Btn[n].tip;
    t.visible = true;
    m_face.notify(Face::Part::TmpBtn);
}

void Buttons::ButtonUp(int n)
{
    // The pressed picture and the border go before the signal, so its receivers find the face
    // already at rest.
    hideTmpBtn();
    setBorder(n, false);
    emit command(int16_t(n));
}

void Buttons::MouseMoveOver(int n)
{
    if (n == LastIndex)
        return;
    // Moving from 3 to 4 takes the border off 3 and puts it on 4; mode 2 shows the pressed picture
    // instead.
    if (m_face.CoolFlag == 1) {
        setBorder(LastIndex, false);
        setBorder(n, true);
    } else if (m_face.CoolFlag == 2) {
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
    hideTmpBtn();
}

void Buttons::TmpBtnUp()
{
    ButtonUp(LastIndex);
}

bool Buttons::LookKey(QChar key)
{
    const char16_t k = key.unicode();
    if (k != 27 && k != u'`' && k != u'~')
        return false;
    for (int n = 1; n <= 50; ++n) {
        ButtonEl& b = m_face.Btn[n];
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
    // '~' changes borders only, so the labels are left as they are.
    if (k != u'~')
        for (int n = 1; n <= 20; ++n) {
            m_face.Lbl[n].opaque = k == u'`';
            m_face.notify(Face::Part::Label, n);
        }
    return true;
}

} // namespace tonvik
