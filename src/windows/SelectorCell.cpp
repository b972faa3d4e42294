/*
 * Paints a picture stretched to the widget and turns mouse events into signals carrying the cell's
 * index. The full picture is kept beside the scaled pixmap, so a resize scales from the original
 * and not from an earlier result.
 */
#include "windows/SelectorCell.h"

#include <QMouseEvent>
#include <QPainter>

namespace tonvik {

SelectorCell::SelectorCell(int index, QWidget* parent) : QWidget(parent), m_index(index)
{
    // Without tracking, moves arrive only while a button is held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void SelectorCell::setPicture(const QImage& picture)
{
    m_image = picture;
    rescale();
    update();
}

void SelectorCell::rescale()
{
    if (m_image.isNull() || size().isEmpty()) {
        m_pixmap = QPixmap();
        return;
    }
    // The cell stretches its picture; done here once, not on every paint.
    m_pixmap = QPixmap::fromImage(
        m_image.size() == size() ? m_image : m_image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void SelectorCell::setBorder(bool on)
{
    if (m_border == on)
        return;
    m_border = on;
    update();
}

void SelectorCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_pixmap.isNull())
        p.drawPixmap(0, 0, m_pixmap);
    if (m_border) {
        p.setPen(QPen(parentWidget()->palette().color(QPalette::WindowText), 1));
        p.setBrush(Qt::NoBrush);
        // A 1-pixel pen reaches one pixel past the rectangle's size: in a 100 by 80 cell, 99 by 79
        // keeps the right and bottom edges visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void SelectorCell::resizeEvent(QResizeEvent*)
{
    if (m_pixmap.size() != size())
        rescale();
}

void SelectorCell::mouseMoveEvent(QMouseEvent*)
{
    emit hovered(m_index);
}

void SelectorCell::mouseReleaseEvent(QMouseEvent* e)
{
    // A release after dragging off the cell is no click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked(m_index);
}

void SelectorCell::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Qt sends a release before and after this event, so a double click emits clicked twice as
    // well.
    if (e->button() == Qt::LeftButton)
        emit doubleClicked(m_index);
}

} // namespace tonvik
