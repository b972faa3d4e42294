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
    // A press on the bare face, in window pixels: on a horizontal slider's
    // track (the strip the knob travels, knob high) outside the knob, the knob
    // jumps under the pointer and the drag goes on from there, as if the knob
    // had been grabbed. True when a track took the press.
    bool TrackDown(QPoint pos);
    void TrackMove(QPoint pos);
    // The slider whose track took the running press; 0 for none.
    int trackDrag() const { return m_track; }

private:
    Core& c;
    int32_t IX = 0, IY = 0, FX = 0, FY = 0;
    float NewP = 0;
    bool m_moved = false; // the running drag has produced a value
    int m_track = 0;
};

} // namespace tonvik
