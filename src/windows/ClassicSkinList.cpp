/*
 * Shows the skins found in up to three folders and loads the one the user activates. Each item
 * carries its path in Qt::UserRole, which loading, lookup and thumbnails all use. refresh() fills
 * in the names at once and starts a chain of zero-delay timers in which nextThumbnail() makes one
 * picture and schedules the next. A generation number ties each chain to the refresh that began
 * it.
 */
#include "windows/ClassicSkinList.h"

#include "common/Config.h"
#include "common/Paths.h"
#include "common/ProgramDirs.h"
#include "skin/ClassicSkin.h"
#include "skin/SkinLoader.h"

#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace tonvik {

ClassicSkinList::ClassicSkinList(SkinLoader& skin, const Config& cfg, const ProgramDirs& dirs, QWidget* parent)
    : QListWidget(parent), m_skin(skin), m_cfg(cfg), m_dirs(dirs)
{
    setObjectName(QStringLiteral("ClassicSkins"));
    setViewMode(QListView::IconMode);
    setIconSize(QSize(137, 58));
    setGridSize(QSize(150, 84));
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setWordWrap(true);
    setToolTip(QStringLiteral("Classic skins (.wsz files and folders) in the skin folder: double-click to use one"));
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        m_skin.loadSkin(item->data(Qt::UserRole).toString(), false);
        emit skinLoaded();
    });
    refresh();
}

QStringList ClassicSkinList::folders() const
{
    // Duplicates are compared as text and the first one stays, so the order holds. The added slash
    // lets a configured path match the same folder in the other entries, whose skins would
    // otherwise be listed twice.
    QStringList out{ClassicSkin::userFolder()};
    if (!m_cfg.skinPath.isEmpty())
        out << addSlash(fromWindowsPath(m_cfg.skinPath));
    out << m_dirs.programDir() + QStringLiteral("skins/");
    out.removeDuplicates();
    return out;
}

QString ClassicSkinList::skinAt(int row) const
{
    const QListWidgetItem* i = item(row);
    // item() gives null for a row outside the list, which becomes an empty path.
    return i ? i->data(Qt::UserRole).toString() : QString();
}

void ClassicSkinList::refresh()
{
    clear();
    // A timer from an earlier refresh may still be waiting. If it captured 3 and the number is now
    // 4, it does nothing, so two chains never advance m_nextThumb together.
    ++m_generation;
    for (const QString& path : ClassicSkin::find(folders())) {
        auto* i = new QListWidgetItem(ClassicSkin::displayName(path), this);
        i->setData(Qt::UserRole, path);
        i->setToolTip(path);
    }
    m_nextThumb = 0;
    // Each thumbnail reads an archive: one per turn of the event loop, so the
    // window opens at once and stays live over a large collection.
    const int generation = m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == m_generation)
            nextThumbnail();
    });
}

void ClassicSkinList::paintEvent(QPaintEvent* e)
{
    QListWidget::paintEvent(e);
    // The hint is drawn only over an empty list, after the base class has painted its background.
    if (count() > 0)
        return;
    // Empty, the box would say nothing of what belongs in it.
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    p.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Classic skins (.wsz files and their folders) put in the skin folder show here."));
}

void ClassicSkinList::nextThumbnail()
{
    // Ends the chain: no further timer is started once the last row is done.
    if (m_nextThumb >= count())
        return;
    QListWidgetItem* i = item(m_nextThumb++);
    const QImage thumb = ClassicSkin::thumbnail(i->data(Qt::UserRole).toString(), iconSize().width());
    // A skin without a usable picture keeps its name and no icon, and the chain goes on to the
    // next row.
    if (!thumb.isNull())
        i->setIcon(QIcon(QPixmap::fromImage(thumb)));
    const int generation = m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == m_generation)
            nextThumbnail();
    });
}

} // namespace tonvik
