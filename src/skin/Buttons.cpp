#include "skin/Buttons.h"

#include "app/Commands.h"
#include "app/Core.h"

namespace tonvik {

void Buttons::ShowLights() {}
void Buttons::ButtonDown(int) {}
void Buttons::ButtonUp(int n) { c.commands->DoIt(int16_t(n)); }
void Buttons::MouseMoveOver(int) {}
void Buttons::LeaveButtons() {}
void Buttons::TmpBtnUp() {}
void Buttons::LabelClick(int) {}
bool Buttons::LookKey(QChar) { return false; }

} // namespace tonvik
