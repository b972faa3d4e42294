#include "skin/Buttons.h"

#include "app/Commands.h"
#include "app/Core.h"

namespace tonvik {

namespace {
bool IsButton(int n) { return n >= 1 && n <= Face::Buttons; }
} // namespace

void Buttons::setBorder(int n, bool on)
{
    if (!IsButton(n) || c.face.Btn[n].border == on)
        return;
    c.face.Btn[n].border = on;
    c.face.notify(Face::Part::Button, n);
}

void Buttons::hideTmpBtn()
{
    if (!c.face.TmpBtn.visible)
        return;
    c.face.TmpBtn.visible = false;
    c.face.notify(Face::Part::TmpBtn);
}

void Buttons::ShowLights()
{
    const MainState& s = c.st;
    const bool on[Face::Lights + 1] = {
        false,
        s.Stereo,       // 1
        !s.Playing,     // 2 the stopped light
        s.Paused,       // 3
        s.Playing,      // 4
        s.Intro,        // 5
        s.STP,          // 6
        s.Repeat,       // 7
        s.RptB > 0,     // 8
        s.Random,       // 9
        s.Shuffle,      // 10
        !s.Intro,       // 11
        !s.STP,         // 12
        !s.Repeat,      // 13
        s.RptB == 0,    // 14
        !s.Random,      // 15
        !s.Shuffle,     // 16
        s.Mute,         // 17
        !s.Mute,        // 18
    };
    for (int n = 1; n <= Face::Lights; ++n) {
        if (c.face.Ind[n].visible == on[n])
            continue;
        c.face.Ind[n].visible = on[n];
        c.face.notify(Face::Part::Light, n);
    }
}

void Buttons::ButtonDown(int n)
{
    if (!IsButton(n))
        return;
    const QRect r = c.face.Btn[n].rect;
    TmpBtnEl& t = c.face.TmpBtn;
    t.rect = r;
    t.src = QRect(c.face.DownX[n], c.face.DownY[n], r.width(), r.height());
    t.tip = c.face.Btn[n].tip;
    t.visible = true;
    c.face.notify(Face::Part::TmpBtn);
}

void Buttons::ButtonUp(int n)
{
    hideTmpBtn();
    setBorder(n, false);
    if (c.commands)
        c.commands->DoIt(int16_t(n));
}

void Buttons::MouseMoveOver(int n)
{
    if (n == c.st.LastIndex)
        return;
    if (c.face.CoolFlag == 1) {
        setBorder(c.st.LastIndex, false);
        setBorder(n, true);
    } else if (c.face.CoolFlag == 2) {
        ButtonDown(n);
    }
    c.st.LastIndex = int16_t(n);
}

void Buttons::LeaveButtons()
{
    if (c.st.LastIndex == 0)
        return;
    setBorder(c.st.LastIndex, false);
    c.st.LastIndex = 0;
    hideTmpBtn();
}

void Buttons::TmpBtnUp() { ButtonUp(c.st.LastIndex); }

void Buttons::LabelClick(int n)
{
    if (n == 1)
        c.st.TimeFlag = !c.st.TimeFlag;
    else if (n == 2 && c.win.showInfo)
        c.win.showInfo();
}

bool Buttons::LookKey(QChar key)
{
    const char16_t k = key.unicode();
    if (k != 27 && k != u'`' && k != u'~')
        return false;
    for (int n = 1; n <= 50; ++n) {
        ButtonEl& b = c.face.Btn[n];
        if (k == 27) {
            b.opaque = false;
            b.border = false;
        } else if (k == u'`') {
            b.opaque = true;
        } else {
            b.border = true;
        }
        c.face.notify(Face::Part::Button, n);
    }
    if (k != u'~')
        for (int n = 1; n <= 20; ++n) {
            c.face.Lbl[n].opaque = k == u'`';
            c.face.notify(Face::Part::Label, n);
        }
    return true;
}

} // namespace tonvik
