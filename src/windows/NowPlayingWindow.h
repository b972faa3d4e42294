#pragma once
// The Now Playing window: the cover on black, as the largest centred square.
#include <QImage>
#include <QWidget>
#include <functional>

namespace tonvik {

class NowPlayingWindow : public QWidget {
    Q_OBJECT
public:
    // `twipX`, `twipY`: twips per pixel, for the first size of 1650 x 1395 twips.
    explicit NowPlayingWindow(int twipX = 15, int twipY = 15, QWidget* parent = nullptr);
    void setPicture(const QImage& picture);
    QWidget* cover() const { return m_cover; }
    std::function<void()> onClosed; // the user closed the window

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* m_cover;
};

} // namespace tonvik
