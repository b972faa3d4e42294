#pragma once
#include <QChar>

namespace tonvik {
struct Core;

// Hot areas that behave like buttons, the indicator lights, the label clicks.
class Buttons {
public:
    explicit Buttons(Core& c) : c(c) {}
    void ShowLights();
    void ButtonDown(int n);
    void ButtonUp(int n);
    void MouseMoveOver(int n);   // the pointer is over button n
    void LeaveButtons();         // the pointer is over the bare window
    void TmpBtnUp();             // release over the pressed-button picture
    void LabelClick(int n);
    // Escape, "`" and "~": the look of the hot areas. True when it was one.
    bool LookKey(QChar key);

private:
    void setBorder(int n, bool on);
    void hideTmpBtn();
    Core& c;
};

} // namespace tonvik
