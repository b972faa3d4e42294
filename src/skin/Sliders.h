#pragma once
#include "common/MonitorHold.h"

#include <QObject>
#include <QPoint>

#include <cstdint>
#include <optional>

namespace tonvik {
class Face;

// The five sliders' knobs: where a value puts a knob, and the mouse on them.
// What a value does is said through moved and positionChosen.
class Sliders : public QObject {
    Q_OBJECT
public:
    Sliders(Face& face, HoldableMonitor& monitor);
    ~Sliders() override;
    void setSlider(int index, float pct);
    // Mouse on slider knob n; positions in knob pixels.
    void mouseDown(int n, QPoint pos);
    void mouseMove(int n, QPoint pos);
    void mouseUp(int n);
    void doubleClick(int n);
    // A press on the bare face, in window pixels: on a horizontal slider's
    // track (the strip the knob travels, knob high) outside the knob, the knob
    // jumps under the pointer and the drag goes on from there, as if the knob
    // had been grabbed. True when a track took the press.
    bool trackDown(QPoint pos);
    void trackMove(QPoint pos);
    // The slider whose track took the running press; 0 for none.
    int trackDrag() const { return m_track; }
    // The whole part of pct x travel, clamped to the 16-bit range the knob table keeps.
    static int32_t part(float pct, int travel);
    // The slider being dragged, 0 for none.
    int16_t dragging() const { return m_dragged; }

signals:
    void moved(int n, float value);   // a drag or a double click set slider n
    void positionChosen(float value); // the position knob was let go after a move

private:
    Face& m_face;
    HoldableMonitor& m_monitor;
    std::optional<MonitorHold> m_hold; // the monitor must not move the knob under the mouse
    int16_t m_dragged = 0;
    int32_t m_grabX = 0, m_grabY = 0, m_knobX = 0, m_knobY = 0;
    float m_newValue = 0;
    bool m_moved = false; // the running drag has produced a value
    int m_track = 0;
};

} // namespace tonvik
