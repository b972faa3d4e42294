#pragma once
// The skin's album cover box: the picture scaled to the box; a double click
// asks for another picture.
#include <QWidget>

namespace tonvik {
class CoverArt;
class Face;

class CoverBox : public QWidget {
    Q_OBJECT
public:
    CoverBox(const Face& face, CoverArt& cover, QWidget* parent);

    // Takes place, tip and picture from the face.
    void sync();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    const Face& m_face;
    CoverArt& m_cover;
};

} // namespace tonvik
