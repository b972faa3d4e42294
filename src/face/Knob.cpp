/*
 * Keeps one slider's widget in step with its face element and passes the mouse on to Sliders under
 * the same index. sync() pulls the new state, and paintEvent() records which picture it drew for
 * the next sync() to compare. The frame behind the knob is not painted here: its stale area goes
 * back to the caller.
 */
#include "face/Knob.h"

#include "skin/Face.h"
#include "skin/SkinPixels.h"
#include "skin/Sliders.h"

#include <QMouseEvent>
#include <QPainter>

namespace tonvik {

Knob::Knob(const Face& face, Sliders& sliders, int number, QWidget* parent)
    : QWidget(parent), m_face(face), m_sliders(sliders), m_index(number)
{
    hide();
}

QRect Knob::sync()
{
    const SliderElement& e = m_face.sliders[m_index];
    // The monitor sets the position slider 40 times a second; a knob that
    // stays put must not be repainted each time, nor its frame.
    const bool same =
        geometry() == e.rect && isVisibleTo(parentWidget()) == e.visible && m_shownKey == e.knob.cacheKey();
    // The comparison has to come before these setters, which make geometry and visibility equal to
    // the element's.
    setGeometry(e.rect);
    if (toolTip() != e.tip)
        setToolTip(e.tip); // every set sends the widget an event
    setVisible(e.visible);
    if (!same)
        update();
    const SliderFrames& f = m_face.sliderFrames[m_index];
    const QRect frame = f.count > 0 && e.visible ? f.source(m_face.sliderGeometry[m_index].value) : QRect();
    const qint64 key = m_face.resourcePicture.cacheKey();
    if (frame == m_shownFrame && f.rect == m_frameAt && key == m_frameKey)
        return {};
    // The old place is included so that a frame that moved leaves no remains.
    const QRect dirty = m_frameAt.united(f.rect);
    m_shownFrame = frame;
    m_frameAt = f.rect;
    m_frameKey = key;
    return dirty;
}

void Knob::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QImage& knob = m_face.sliders[m_index].knob;
    paintSkinPixels(p, rect(), [&](QPainter& q, const QRect&) { q.drawImage(QPoint(0, 0), knob); });
    // Recorded at paint time, so a picture set but not yet drawn still counts as changed.
    m_shownKey = knob.cacheKey();
}

void Knob::mousePressEvent(QMouseEvent* e)
{
    m_sliders.mouseDown(m_index, e->position().toPoint());
}

void Knob::mouseMoveEvent(QMouseEvent* e)
{
    m_sliders.mouseMove(m_index, e->position().toPoint());
}

void Knob::mouseReleaseEvent(QMouseEvent*)
{
    m_sliders.mouseUp(m_index);
}

void Knob::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Qt sends a double click in place of the second press, so the press is passed on first.
    m_sliders.mouseDown(m_index, e->position().toPoint());
    m_sliders.doubleClick(m_index);
}

} // namespace tonvik
