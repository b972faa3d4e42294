#pragma once
#include <QPoint>
#include <cstdint>

namespace tonvik {
struct Core;

// The five sliders: track position, volume, balance, the level bar, rate.
class Sliders {
public:
    explicit Sliders(Core& c) : c(c) {}
    void SetSlider(int index, float pct);
    void ApplySlider(int index, float pct);
    // Mouse on slider knob n; positions in knob pixels.
    void MouseDown(int n, QPoint pos);
    void MouseMove(int n, QPoint pos);
    void MouseUp(int n);
    void DoubleClick(int n);

private:
    Core& c;
    int32_t IX = 0, IY = 0, FX = 0, FY = 0;
    float NewP = 0;
    bool m_moved = false; // the running drag has produced a value
};

} // namespace tonvik
