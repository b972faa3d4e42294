#include "skin/Sliders.h"

#include "common/NumberText.h"
#include "playback/Playback.h"
#include "skin/Face.h"

#include <algorithm>
#include <cmath>

namespace tonvik {

namespace {

bool IsSlider(int n)
{
    return n >= 1 && n <= Face::Sliders;
}

} // namespace

// Worked in single precision, so a value made from a drag gives back its pixel.
int32_t Sliders::Part(float pct, int travel)
{
    if (!std::isfinite(pct))
        pct = 0;
    float v = std::floor(pct * float(travel) + 1e-4f);
    return int32_t(std::clamp(v, -32768.0f, 32767.0f));
}

Sliders::Sliders(Face& face, Playback& playback) : m_face(face), m_playback(playback) {}
Sliders::~Sliders() = default;

void Sliders::SetSlider(int index, float pct)
{
    if (index < 0 || index > Face::Sliders)
        return;
    SliderGeometry& d = m_face.sliderGeometry[index];
    d.Value = pct;
    if (index == 0 || !m_face.sliders[index].visible)
        return;
    QRect& r = m_face.sliders[index].rect;
    int32_t p;
    if (index == +Slider::Level) {
        if (d.TrackH == 0) {
            p = std::max(0, Part(pct, d.TrackW));
            r.setWidth(p);
        } else {
            p = std::max(0, d.TrackH - Part(pct, d.TrackH));
            r.setHeight(p);
        }
    } else if (d.TrackH == 0) {
        p = d.TrackX + Part(pct, d.TrackW);
        r.moveLeft(p);
    } else {
        p = d.TrackY + d.TrackH - Part(pct, d.TrackH);
        r.moveTop(p);
    }
    // The geometry is set even when P equals Pos: after a skin load Pos is 0
    // while the box still has the size and place the loader gave it.
    d.Pos = int16_t(std::clamp(p, -32768, 32767));
    m_face.notify(Face::Part::Slider, index);
}

void Sliders::MouseDown(int n, QPoint pos)
{
    if (m_dragged != 0 || !IsSlider(n))
        return;
    const QRect& r = m_face.sliders[n].rect;
    if (m_face.sliderGeometry[n].TrackH != 0) {
        m_grabY = pos.y();
        m_knobY = r.top();
    } else {
        m_grabX = pos.x();
        m_knobX = r.left();
        m_hold.emplace(m_playback);
    }
    m_moved = false;
    m_dragged = int16_t(n);
}

void Sliders::MouseMove(int n, QPoint pos)
{
    // The level bar only mirrors the volume: a drag on it would leave it
    // showing a level the volume does not have.
    if (m_dragged <= 0 || n != m_dragged || n == +Slider::Level)
        return;
    const SliderGeometry& d = m_face.sliderGeometry[n];
    float value;
    if (d.TrackH != 0) {
        int32_t lo = std::min<int32_t>(d.TrackY, d.TrackY + d.TrackH),
                hi = std::max<int32_t>(d.TrackY, d.TrackY + d.TrackH);
        int32_t e = std::clamp(pos.y() - m_grabY + m_knobY, lo, hi);
        m_knobY = e;
        value = 1.0f - float(e - d.TrackY) / float(d.TrackH);
    } else {
        int32_t lo = std::min<int32_t>(d.TrackX, d.TrackX + d.TrackW),
                hi = std::max<int32_t>(d.TrackX, d.TrackX + d.TrackW);
        int32_t e = std::clamp(pos.x() - m_grabX + m_knobX, lo, hi);
        m_knobX = e;
        // No travel: the knob cannot move, so the value stays.
        value = d.TrackW != 0 ? float(e - d.TrackX) / float(d.TrackW) : d.Value;
    }
    m_newValue = value;
    m_moved = true;
    SetSlider(n, value);
    emit moved(n, m_newValue);
}

void Sliders::MouseUp(int n)
{
    // A click on the position knob without a move leaves the track where it is.
    if (n == +Slider::Position && m_dragged == +Slider::Position && m_moved)
        emit positionChosen(m_newValue);
    m_hold.reset();
    m_dragged = 0;
    m_moved = false;
    m_track = 0;
}

bool Sliders::TrackDown(QPoint pos)
{
    if (m_dragged != 0)
        return false;
    for (Slider r :
         {Slider::Position, Slider::Volume, Slider::Balance, Slider::Rate}) { // the level bar only mirrors the volume
        const int n = +r;
        const SliderGeometry& d = m_face.sliderGeometry[n];
        const QRect& knob = m_face.sliders[n].rect;
        if (!m_face.sliders[n].visible || d.TrackH != 0)
            continue;
        const int lo = std::min<int>(d.TrackX, d.TrackX + d.TrackW), hi = std::max<int>(d.TrackX, d.TrackX + d.TrackW);
        const QRect strip(lo, knob.top(), hi - lo + knob.width(), knob.height());
        if (!strip.contains(pos) || knob.contains(pos))
            continue;
        // Grabbed at its middle, as a hand would take it.
        MouseDown(n, QPoint(knob.width() / 2, pos.y() - knob.top()));
        m_track = n;
        MouseMove(n, QPoint(pos.x() - knob.left(), pos.y() - knob.top()));
        return true;
    }
    return false;
}

void Sliders::TrackMove(QPoint pos)
{
    if (m_track == 0)
        return;
    MouseMove(m_track, pos - QPoint(m_knobX, m_face.sliders[m_track].rect.top()));
}

void Sliders::DoubleClick(int n)
{
    // Balance and rate go back to the middle.
    if (n == +Slider::Balance || n == +Slider::Rate)
        emit moved(n, 0.5f);
}

} // namespace tonvik
