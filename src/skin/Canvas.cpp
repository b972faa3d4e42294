/*
 * Builds a skin's work pictures by loading files, resizing surfaces and copying blocks, all
 * charged to one shared budget of pixels. Each canvas holds the picture as loaded and a surface
 * that is drawn on; blocks are read from the loaded picture, so drawing does not alter their
 * source. Releasing the canvases also restarts the budget and forgets which files were found.
 */
#include "skin/Canvas.h"

#include "common/ConfigOwner.h"
#include "common/Paths.h"
#include "platform/Dialogs.h"

#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace tonvik {

QImage loadPicture(const QString& path)
{
    QImageReader reader(path);
    // The content decides the format, so a file with the wrong suffix still loads.
    reader.setDecideFormatFromContent(true);
    QImage img = reader.read();
    if (img.isNull())
        return img;
    return img.convertToFormat(QImage::Format_RGB32);
}

bool Canvases::spend(int64_t pixels)
{
    // The test comes before the addition, so the step that crosses the limit is still done and
    // later ones are refused.
    if (m_work > kMaxWork)
        return false;
    m_work += pixels;
    return true;
}

int16_t Canvases::load(int n, const QString& path)
{
    // Whether a file is there is asked once per load, however often the skin
    // names it.
    if (m_exists.size() >= kMaxFiles)
        m_exists.clear();
    auto seen = m_exists.constFind(path);
    if (seen == m_exists.constEnd())
        seen = m_exists.insert(path, fileExists(path));
    if (!*seen)
        return 0;
    if (!valid(n))
        return 1;
    // Opening and decoding a file costs at least as much as a block of pixels.
    if (!spend(kMinDecode))
        return 1;
    QImage img = loadPicture(path);
    // The size is known only after decoding, so the result is ignored here and the cost counts
    // against later steps. A failed decode adds 0 and leaves the canvas as it was.
    spend(int64_t(img.width()) * img.height());
    if (!img.isNull()) {
        m_loaded[size_t(n)] = img;
        m_surface[size_t(n)] = img;
    }
    return 1;
}

void Canvases::size(int n, int w, int h)
{
    if (!valid(n))
        return;
    w = std::clamp(w, 0, kMaxSide);
    h = std::clamp(h, 0, kMaxSide);
    QImage& s = m_surface[size_t(n)];
    if (w == 0 || h == 0) {
        s = QImage();
        return;
    }
    if (s.size() == QSize(w, h) || !spend(int64_t(w) * h))
        return;
    QImage grown(w, h, QImage::Format_RGB32);
    grown.fill(fill);
    // The painter ends with this block, before the finished image is handed to the surface.
    if (!s.isNull()) {
        QPainter p(&grown);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), s);
    }
    s = grown;
}

void Canvases::copy(int n, int sx, int sy, int w, int h, int dx, int dy)
{
    if (!valid(n) || w < 1 || h < 1)
        return;
    const QImage& src = m_loaded[2];
    QImage& dst = m_surface[size_t(n)];
    if (src.isNull() || dst.isNull())
        return;
    // Only the part of the block that lies inside the source picture is drawn.
    QRect from = QRect(sx, sy, w, h).intersected(src.rect());
    if (from.isEmpty() || !spend(int64_t(from.width()) * from.height()))
        return;
    QPainter p(&dst);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // The target moves by what was clipped: with sx = -5 and dx = 10, drawing starts at source
    // column 0 and target column 15.
    p.drawImage(QPoint(dx + from.left() - sx, dy + from.top() - sy), src, from);
}

void Canvases::release()
{
    for (int i = 0; i < kCount; ++i) {
        m_loaded[size_t(i)] = QImage();
        m_surface[size_t(i)] = QImage();
    }
    m_work = 0;
    m_exists.clear();
}

QString importQuestion(Dialogs& dialogs, ConfigOwner& config, bool useSaved, const QString& startDir,
                       const QString& filter, const QString& file)
{
    if (useSaved)
        return config.values().skinImport;
    FileQuestion q;
    q.title = QStringLiteral("Import Skin");
    q.filter = filter;
    q.filterIndex = 1;
    q.startDir = startDir;
    q.fileName = file;
    // The question's file name carries the suggestion in and the answer out; its folder is what
    // gets saved.
    if (!dialogs.openFile(q))
        return QString();
    QString dir = getDir(fromWindowsPath(q.fileName));
    config.set(&Config::skinImport, dir);
    return dir;
}

} // namespace tonvik
