#include "skin/Sliders.h"

#include "app/Core.h"
#include "common/VbText.h"
#include "playback/Playback.h"
#include "skin/BitmapText.h"

#include <algorithm>
#include <cmath>

namespace tonvik {

namespace {

bool IsSlider(int n) { return n >= 1 && n <= Face::Sliders; }

// The whole part of pct x travel, clamped to the 16-bit range the table keeps.
// Worked in single precision, so a value made from a drag gives back its pixel.
int32_t Part(float pct, int travel)
{
    if (!std::isfinite(pct))
        pct = 0;
    float v = std::floor(pct * float(travel) + 1e-4f);
    return int32_t(std::clamp(v, -32768.0f, 32767.0f));
}

// The whole part of pct x length as whole seconds, without overflow for long media.
qint64 WholeSeconds(double pct, double len)
{
    double v = pct * len;
    if (!std::isfinite(v) || v < 0)
        return 0;
    return qint64(std::min(std::floor(v), 9e15));
}

} // namespace

void Sliders::SetSlider(int index, float pct)
{
    if (index < 0 || index > Face::Sliders)
        return;
    SldDefT& d = c.face.SldDef[index];
    d.Value = pct;
    if (index == 0 || !c.face.iSlider[index].visible)
        return;
    QRect& r = c.face.iSlider[index].rect;
    int32_t p;
    if (index == 4) {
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
    c.face.notify(Face::Part::Slider, index);
}

void Sliders::ApplySlider(int index, float pct)
{
    switch (index) {
    case 1: {
        const double len = c.st.SongLen;
        qint64 a = WholeSeconds(pct, len);
        double elapsed = RoundEven(c.st.Elapsed);
        c.st.TimeDisp = CLng(c.st.TimeFlag ? len - elapsed : elapsed);
        // In remaining mode the preview shows what would remain at the target.
        qint64 shown = c.st.TimeFlag ? std::max<qint64>(0, qint64(RoundEven(std::min(len, 9e15))) - a) : a;
        QString t = MinSecText(shown);
        if (c.st.TimeFlag)
            t.prepend(u'-');
        c.face.setLabel(1, t);
        if (c.text)
            c.text->SetDD(1, double(shown));
        break;
    }
    case 2:
        if (c.playback)
            c.playback->SetWaveVolume(pct);
        c.face.setLabel(18, NumStr(double(Part(pct, 100))));
        SetSlider(4, pct);
        break;
    case 3:
        if (c.playback)
            c.playback->SetBalance(pct);
        SetSlider(3, pct);
        break;
    case 5:
        if (c.playback)
            c.playback->SetRate(pct);
        SetSlider(5, pct);
        break;
    default:
        break;
    }
}

void Sliders::MouseDown(int n, QPoint pos)
{
    if (c.st.SlideFlag != 0 || !IsSlider(n))
        return;
    const QRect& r = c.face.iSlider[n].rect;
    if (c.face.SldDef[n].TrackH != 0) {
        IY = pos.y();
        FY = r.top();
    } else {
        IX = pos.x();
        FX = r.left();
        c.Timer1.stop(); // the monitor must not move the knob under the mouse
    }
    m_moved = false;
    c.st.SlideFlag = int16_t(n);
}

void Sliders::MouseMove(int n, QPoint pos)
{
    // The level bar only mirrors the volume: a drag on it would leave it
    // showing a level the volume does not have.
    if (c.st.SlideFlag <= 0 || n != c.st.SlideFlag || n == 4)
        return;
    const SldDefT& d = c.face.SldDef[n];
    float value;
    if (d.TrackH != 0) {
        int32_t lo = std::min<int32_t>(d.TrackY, d.TrackY + d.TrackH), hi = std::max<int32_t>(d.TrackY, d.TrackY + d.TrackH);
        int32_t e = std::clamp(pos.y() - IY + FY, lo, hi);
        FY = e;
        value = 1.0f - float(e - d.TrackY) / float(d.TrackH);
    } else {
        int32_t lo = std::min<int32_t>(d.TrackX, d.TrackX + d.TrackW), hi = std::max<int32_t>(d.TrackX, d.TrackX + d.TrackW);
        int32_t e = std::clamp(pos.x() - IX + FX, lo, hi);
        FX = e;
        // No travel: the knob cannot move, so the value stays.
        value = d.TrackW != 0 ? float(e - d.TrackX) / float(d.TrackW) : d.Value;
    }
    NewP = value;
    m_moved = true;
    SetSlider(n, value);
    ApplySlider(n, NewP);
}

void Sliders::MouseUp(int n)
{
    // A click on the position knob without a move leaves the track where it is.
    if (n == 1 && c.st.SlideFlag == 1 && m_moved && c.playback)
        c.playback->PlayFrom(CLng(double(WholeSeconds(NewP, c.st.SongLen))));
    c.Timer1.start();
    c.st.SlideFlag = 0;
    m_moved = false;
    m_track = 0;
}

bool Sliders::TrackDown(QPoint pos)
{
    if (c.st.SlideFlag != 0)
        return false;
    for (int n : {1, 2, 3, 5}) { // the level bar only mirrors the volume
        const SldDefT& d = c.face.SldDef[n];
        const QRect& knob = c.face.iSlider[n].rect;
        if (!c.face.iSlider[n].visible || d.TrackH != 0)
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
    MouseMove(m_track, pos - QPoint(FX, c.face.iSlider[m_track].rect.top()));
}

void Sliders::DoubleClick(int n)
{
    if (n == 3) {
        SetSlider(3, 0.5f);
        ApplySlider(3, 0.5f);
    } else if (n == 5) {
        ApplySlider(5, 0.5f);
    }
}

} // namespace tonvik
