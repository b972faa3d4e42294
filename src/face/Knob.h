#pragma once
// A slider's knob (or the level bar of the level slider): it paints the
// knob's picture and hands the mouse to the sliders.
#include <QWidget>

namespace tonvik {
class Face;
class Sliders;

class Knob : public QWidget {
    Q_OBJECT
public:
    Knob(const Face& face, Sliders& sliders, int number, QWidget* parent);

    // Takes place, tip and picture from the slider's face element; repaints
    // only when one of them changed. Returns the part of the window behind
    // the knob to repaint when the slider's frame picture changed, else empty.
    QRect sync();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    const Face& m_face;
    Sliders& m_sliders;
    const int m_index;
    qint64 m_shownKey = 0; // the picture last painted
    // The frame behind the knob last asked for: its place in the resource
    // picture and where it goes on the face.
    QRect m_shownFrame;
    QRect m_frameAt;
    qint64 m_frameKey = 0;
};

} // namespace tonvik
