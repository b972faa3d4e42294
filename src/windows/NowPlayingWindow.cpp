#include "windows/NowPlayingWindow.h"

#include "cover/CoverArt.h"

#include <QCloseEvent>
#include <QPainter>

namespace tonvik {

namespace {

// The picture stretched to the whole box, whatever its proportions.
class CoverImage : public QWidget {
public:
    explicit CoverImage(QWidget* parent) : QWidget(parent) {}
    QImage picture;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (picture.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), picture);
    }
};

} // namespace

NowPlayingWindow::NowPlayingWindow(int twipX, int twipY, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Now Playing"));
    setAttribute(Qt::WA_QuitOnClose, false);
    // A picture beside the player, often opened by a track change: the
    // keyboard stays with the player, so its keys (N again, next...) still work.
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    m_cover = new CoverImage(this);
    m_cover->setObjectName(QStringLiteral("Cover"));
    resize(1650 / qMax(1, twipX), 1395 / qMax(1, twipY));
    m_cover->setGeometry(coverSquare(size()));
}

void NowPlayingWindow::setPicture(const QImage& picture)
{
    auto* img = static_cast<CoverImage*>(m_cover);
    if (img->picture.cacheKey() == picture.cacheKey() && img->picture.isNull() == picture.isNull())
        return;
    img->picture = picture;
    img->update();
}

void NowPlayingWindow::resizeEvent(QResizeEvent* e)
{
    m_cover->setGeometry(coverSquare(size()));
    QWidget::resizeEvent(e);
}

void NowPlayingWindow::closeEvent(QCloseEvent* e)
{
    e->accept();
    if (onClosed)
        onClosed();
}

} // namespace tonvik
