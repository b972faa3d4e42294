#include "skin/Sliders.h"

#include "common/VbText.h"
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

int SliderFrames::frame(float value) const
{
    if (count < 1 || !std::isfinite(value))
        return 0;
    const float v = std::clamp(value, 0.0f, 1.0f);
    const float along = mode == 1 ? std::fabs(v - 0.5f) * 2.0f : v;
    return std::clamp(int(std::lround(along * float(count - 1))), 0, count - 1);
}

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
    SldDefT& d = m_face.SldDef[index];
    d.Value = pct;
    if (index == 0 || !m_face.iSlider[index].visible)
        return;
    QRect& r = m_face.iSlider[index].rect;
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
    if (SlideFlag != 0 || !IsSlider(n))
        return;
    const QRect& r = m_face.iSlider[n].rect;
    if (m_face.SldDef[n].TrackH != 0) {
        IY = pos.y();
        FY = r.top();
    } else {
        IX = pos.x();
        FX = r.left();
        m_hold.emplace(m_playback);
    }
    m_moved = false;
    SlideFlag = int16_t(n);
}

void Sliders::MouseMove(int n, QPoint pos)
{
    // The level bar only mirrors the volume: a drag on it would leave it
    // showing a level the volume does not have.
    if (SlideFlag <= 0 || n != SlideFlag || n == +Slider::Level)
        return;
    const SldDefT& d = m_face.SldDef[n];
    float value;
    if (d.TrackH != 0) {
        int32_t lo = std::min<int32_t>(d.TrackY, d.TrackY + d.TrackH),
                hi = std::max<int32_t>(d.TrackY, d.TrackY + d.TrackH);
        int32_t e = std::clamp(pos.y() - IY + FY, lo, hi);
        FY = e;
        value = 1.0f - float(e - d.TrackY) / float(d.TrackH);
    } else {
        int32_t lo = std::min<int32_t>(d.TrackX, d.TrackX + d.TrackW),
                hi = std::max<int32_t>(d.TrackX, d.TrackX + d.TrackW);
        int32_t e = std::clamp(pos.x() - IX + FX, lo, hi);
        FX = e;
        // No travel: the knob cannot move, so the value stays.
        value = d.TrackW != 0 ? float(e - d.TrackX) / float(d.TrackW) : d.Value;
    }
    NewP = value;
    m_moved = true;
    SetSlider(n, value);
    emit moved(n, NewP);
}

void Sliders::MouseUp(int n)
{
    // A click on the position knob without a move leaves the track where it is.
    if (n == +Slider::Position && SlideFlag == +Slider::Position && m_moved)
        emit positionChosen(NewP);
    m_hold.reset();
    SlideFlag = 0;
    m_moved = false;
    m_track = 0;
}

bool Sliders::TrackDown(QPoint pos)
{
    if (SlideFlag != 0)
        return false;
    for (Slider r :
         {Slider::Position, Slider::Volume, Slider::Balance, Slider::Rate}) { // the level bar only mirrors the volume
        const int n = +r;
        const SldDefT& d = m_face.SldDef[n];
        const QRect& knob = m_face.iSlider[n].rect;
        if (!m_face.iSlider[n].visible || d.TrackH != 0)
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
    MouseMove(m_track, pos - QPoint(FX, m_face.iSlider[m_track].rect.top()));
}

void Sliders::DoubleClick(int n)
{
    // Balance and rate go back to the middle.
    if (n == +Slider::Balance || n == +Slider::Rate)
        emit moved(n, 0.5f);
}

} // namespace tonvik
