#pragma once
// The picture laid over a pressed button. It takes the press and the moves
// itself, so that they do not reach the bare window (no drag, no hover end).
#include <QWidget>

namespace tonvik {
class Buttons;
class Face;

class PressedButton : public QWidget {
    Q_OBJECT
public:
    PressedButton(const Face& face, Buttons& buttons, QWidget* parent);

    // Takes place, tip and picture from the face, in front of the hot areas.
    void sync();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    const Face& m_face;
    Buttons& m_buttons;
};

} // namespace tonvik
