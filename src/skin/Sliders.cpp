#include "skin/Sliders.h"

#include "common/NumberText.h"
#include "skin/Face.h"

#include <algorithm>
#include <cmath>

namespace tonvik {

namespace {

bool isSlider(int n)
{
    return n >= 1 && n <= Face::kSliders;
}

} // namespace

int SliderFrames::frame(float value) const
{
    if (count < 1 || !std::isfinite(value))
        return 0;
    const float v = std::clamp(value, 0.0f, 1.0f);
    const float along = mode == 1 ? std::fabs(v - 0.5f) * 2.0f : v;
    return std::clamp(int(std::lround(along * float(count - 1))), 0, count - 1);
}

// Worked in single precision, so a value made from a drag gives back its pixel.
int32_t Sliders::part(float pct, int travel)
{
    if (!std::isfinite(pct))
        pct = 0;
    float v = std::floor(pct * float(travel) + 1e-4f);
    return int32_t(std::clamp(v, -32768.0f, 32767.0f));
}

Sliders::Sliders(Face& face, HoldableMonitor& monitor) : m_face(face), m_monitor(monitor) {}
Sliders::~Sliders() = default;

void Sliders::setSlider(int index, float pct)
{
    if (index < 0 || index > Face::kSliders)
        return;
    SliderGeometry& d = m_face.sliderGeometry[index];
    d.value = pct;
    if (index == 0 || !m_face.sliders[index].visible)
        return;
    QRect& r = m_face.sliders[index].rect;
    int32_t p;
    if (index == +Slider::Level) {
        if (d.trackH == 0) {
            p = std::max(0, part(pct, d.trackW));
            r.setWidth(p);
        } else {
            p = std::max(0, d.trackH - part(pct, d.trackH));
            r.setHeight(p);
        }
    } else if (d.trackH == 0) {
        p = d.trackX + part(pct, d.trackW);
        r.moveLeft(p);
    } else {
        p = d.trackY + d.trackH - part(pct, d.trackH);
        r.moveTop(p);
    }
    // The geometry is set even when P equals Pos: after a skin load Pos is 0
    // while the box still has the size and place the loader gave it.
    d.pos = int16_t(std::clamp(p, -32768, 32767));
    m_face.notify(Face::Part::Slider, index);
}

void Sliders::mouseDown(int n, QPoint pos)
{
    if (m_dragged != 0 || !isSlider(n))
        return;
    const QRect& r = m_face.sliders[n].rect;
    if (m_face.sliderGeometry[n].trackH != 0) {
        m_grabY = pos.y();
        m_knobY = r.top();
    } else {
        m_grabX = pos.x();
        m_knobX = r.left();
        m_hold.emplace(m_monitor);
    }
    m_moved = false;
    m_dragged = int16_t(n);
}

void Sliders::mouseMove(int n, QPoint pos)
{
    // The level bar only mirrors the volume: a drag on it would leave it
    // showing a level the volume does not have.
    if (m_dragged <= 0 || n != m_dragged || n == +Slider::Level)
        return;
    const SliderGeometry& d = m_face.sliderGeometry[n];
    float value;
    if (d.trackH != 0) {
        int32_t lo = std::min<int32_t>(d.trackY, d.trackY + d.trackH),
                hi = std::max<int32_t>(d.trackY, d.trackY + d.trackH);
        int32_t e = std::clamp(pos.y() - m_grabY + m_knobY, lo, hi);
        m_knobY = e;
        value = 1.0f - float(e - d.trackY) / float(d.trackH);
    } else {
        int32_t lo = std::min<int32_t>(d.trackX, d.trackX + d.trackW),
                hi = std::max<int32_t>(d.trackX, d.trackX + d.trackW);
        int32_t e = std::clamp(pos.x() - m_grabX + m_knobX, lo, hi);
        m_knobX = e;
        // No travel: the knob cannot move, so the value stays.
        value = d.trackW != 0 ? float(e - d.trackX) / float(d.trackW) : d.value;
    }
    m_newValue = value;
    m_moved = true;
    setSlider(n, value);
    emit moved(n, m_newValue);
}

void Sliders::mouseUp(int n)
{
    // A click on the position knob without a move leaves the track where it is.
    if (n == +Slider::Position && m_dragged == +Slider::Position && m_moved)
        emit positionChosen(m_newValue);
    m_hold.reset();
    m_dragged = 0;
    m_moved = false;
    m_track = 0;
}

bool Sliders::trackDown(QPoint pos)
{
    if (m_dragged != 0)
        return false;
    for (Slider r :
         {Slider::Position, Slider::Volume, Slider::Balance, Slider::Rate}) { // the level bar only mirrors the volume
        const int n = +r;
        const SliderGeometry& d = m_face.sliderGeometry[n];
        const QRect& knob = m_face.sliders[n].rect;
        if (!m_face.sliders[n].visible || d.trackH != 0)
            continue;
        const int lo = std::min<int>(d.trackX, d.trackX + d.trackW), hi = std::max<int>(d.trackX, d.trackX + d.trackW);
        const QRect strip(lo, knob.top(), hi - lo + knob.width(), knob.height());
        if (!strip.contains(pos) || knob.contains(pos))
            continue;
        // Grabbed at its middle, as a hand would take it.
        mouseDown(n, QPoint(knob.width() / 2, pos.y() - knob.top()));
        m_track = n;
        mouseMove(n, QPoint(pos.x() - knob.left(), pos.y() - knob.top()));
        return true;
    }
    return false;
}

void Sliders::trackMove(QPoint pos)
{
    if (m_track == 0)
        return;
    mouseMove(m_track, pos - QPoint(m_knobX, m_face.sliders[m_track].rect.top()));
}

void Sliders::doubleClick(int n)
{
    // Balance and rate go back to the middle.
    if (n == +Slider::Balance || n == +Slider::Rate)
        emit moved(n, 0.5f);
}

} // namespace tonvik
