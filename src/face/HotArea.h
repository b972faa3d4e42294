#pragma once
// A transparent hot area over a button drawn in the face: it takes the mouse
// for its button, and the look keys can outline or fill it.
#include <QWidget>

namespace tonvik {
class Buttons;
class Face;

class HotArea : public QWidget {
    Q_OBJECT
public:
    HotArea(const Face& face, Buttons& buttons, int number, QWidget* parent);

    // Takes place, tip and look from the button's face element.
    void sync();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    const Face& m_face;
    Buttons& m_buttons;
    const int m_index;
    bool m_border = false;
    bool m_filled = false;
};

} // namespace tonvik
