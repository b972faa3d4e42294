#pragma once
// One cell of the playlist selector's grid: the picture, already scaled to the
// cell, and the hover border; it tells the window of clicks and hovers.
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace tonvik {

class SelectorCell : public QWidget {
    Q_OBJECT
public:
    SelectorCell(int index, QWidget* parent);
    void setPicture(const QImage& picture);
    void setBorder(bool on);
    bool border() const { return m_border; }
    const QPixmap& pixmap() const { return m_pixmap; }

signals:
    void clicked(int index);
    void doubleClicked(int index);
    void hovered(int index);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void rescale();
    const int m_index;
    QImage m_image;
    QPixmap m_pixmap;
    bool m_border = false;
};

} // namespace tonvik
