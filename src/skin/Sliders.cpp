#include "skin/Sliders.h"

#include "app/Core.h"

namespace tonvik {

void Sliders::SetSlider(int index, float pct)
{
    if (index >= 0 && index <= Face::Sliders)
        c.face.SldDef[index].Value = pct;
}
void Sliders::ApplySlider(int, float) {}
void Sliders::MouseDown(int, QPoint) {}
void Sliders::MouseMove(int, QPoint) {}
void Sliders::MouseUp(int) {}
void Sliders::DoubleClick(int) {}

} // namespace tonvik
