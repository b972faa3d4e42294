/*
 * Draws the face's cover picture stretched to fill the whole box, without keeping its proportions,
 * and passes a double click on to CoverArt.
 */
#include "face/CoverBox.h"

#include "cover/CoverArt.h"
#include "skin/Face.h"

#include <QPainter>

namespace tonvik {

CoverBox::CoverBox(const Face& face, CoverArt& cover, QWidget* parent) : QWidget(parent), m_face(face), m_cover(cover)
{
    // Stays hidden until sync() applies the face's visible flag.
    hide();
}

void CoverBox::sync()
{
    setGeometry(m_face.cover.rect);
    setToolTip(m_face.cover.tip);
    setVisible(m_face.cover.visible);
    update();
}

void CoverBox::paintEvent(QPaintEvent*)
{
    if (m_face.cover.picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), m_face.cover.picture);
}

void CoverBox::mouseDoubleClickEvent(QMouseEvent*)
{
    m_cover.selectCover();
}

} // namespace tonvik
