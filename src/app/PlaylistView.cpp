/*
 * Shows the playlist and turns mouse, keyboard and drag input into calls on PlaylistOps and
 * Playlist. The selected row lives in two places, the view's current index and the playlist's own
 * selection, and two connections keep them equal. The find box lies over the foot of the list; its
 * keys are caught by an event filter, and a match is shown by selecting it in the playlist, which
 * moves the view.
 */
#include "app/PlaylistView.h"

#include "common/DropList.h"
#include "common/WindowHooks.h"
#include "common/Paths.h"
#include "platform/Launcher.h"
#include "playback/Playback.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistOps.h"
#include "playlist/PlaylistSort.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

namespace tonvik {

PlaylistView::PlaylistView(const Parts& parts, QWidget* parent) : QListView(parent), m_parts(parts)
{
    setModel(&m_parts.pl);
    setAcceptDrops(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    // A double click plays the entry, so it must not open an editor on the row.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    PlaylistOps& ops = m_parts.playlist;
    Playlist& pl = m_parts.pl;
    connect(this, &QListView::doubleClicked, this, [&ops](const QModelIndex& i) { ops.doubleClick(i.row()); });
    // From view to playlist: a current index that is not valid becomes -1, the playlist's value
    // for no selection.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [&pl](const QModelIndex& cur) { pl.setSelected(cur.isValid() ? cur.row() : -1); });
    // From playlist to view. The comparison ends the round trip: when the change began in the
    // view, the index is already current and nothing is set again.
    connect(&pl, &Playlist::selectedChanged, this, [this](int i) {
        QModelIndex idx = i >= 0 ? model()->index(i, 0) : QModelIndex();
        if (selectionModel()->currentIndex() != idx) {
            selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
            if (idx.isValid())
                scrollTo(idx);
        }
    });

    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("Find"));
    m_find->setPlaceholderText(QStringLiteral("Find"));
    m_find->setClearButtonEnabled(true);
    m_find->installEventFilter(this);
    m_find->hide();
    // textEdited comes only from the user's typing, not from text set by code. Each edit searches
    // again from the top row.
    connect(m_find, &QLineEdit::textEdited, this, [this] { findFrom(0); });
    hide();
}

void PlaylistView::openFind()
{
    // The box is placed before it shows, because resizeEvent leaves a hidden box where it was.
    placeFind();
    m_find->show();
    m_find->raise();
    m_find->setFocus();
    m_find->selectAll();
}

void PlaylistView::closeFind()
{
    m_find->hide();
    setFocus();
}

void PlaylistView::placeFind()
{
    const int h = m_find->sizeHint().height();
    // A list 200 high with a box 24 high puts it at 176; a list lower than the box puts it at 0
    // rather than above the edge.
    m_find->setGeometry(0, qMax(0, height() - h), width(), h);
}

// Looks at each row once, beginning at start and wrapping past the end, and selects the first
// whose name holds the text. Without a match the selection stays as it was.
void PlaylistView::findFrom(int start)
{
    const QString text = m_find->text();
    const Playlist& pl = m_parts.pl;
    int found = -1;
    for (int k = 0; !text.isEmpty() && k < pl.count() && found < 0; ++k) {
        // With 5 entries and start 3 the rows tried are 3, 4, 0, 1, 2. A start one past the last
        // row wraps to 0, so callers may pass selected() + 1 unchecked. An empty list never gets
        // here, so there is no division by zero.
        const int i = (start + k) % pl.count();
        if (pl.name(i).contains(text, Qt::CaseInsensitive))
            found = i;
    }
    if (found >= 0)
        m_parts.pl.setSelected(found);
    // No entry holds the text: it shows in red.
    QPalette p; // only the colour set here; the rest as the list has it
    if (!text.isEmpty() && found < 0)
        p.setColor(QPalette::Text, QColor(230, 60, 60));
    // Set on every search, so the plain palette takes the red away once the text matches or is
    // emptied.
    m_find->setPalette(p);
}

bool PlaylistView::selectedHoldsFindText() const
{
    const QString text = m_find->text();
    const Playlist& pl = m_parts.pl;
    const int s = pl.selected();
    // Empty text counts as held, so Enter then acts on whatever row is selected. The range test
    // comes first because selected() can be -1.
    return text.isEmpty() || (s >= 0 && s < pl.count() && pl.name(s).contains(text, Qt::CaseInsensitive));
}

// Returning true keeps a key from the line edit; keys not handled here go on to it as usual
// typing.
bool PlaylistView::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_find && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        switch (k->key()) {
        case Qt::Key_Escape: closeFind(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!selectedHoldsFindText())
                return true; // the row still lit is an earlier match, not one to play
            closeFind();
            m_parts.playlist.doubleClick(m_parts.pl.selected());
            return true;
        case Qt::Key_Down:
        // With nothing selected, selected() is -1 and the search starts at row 0.
        case Qt::Key_F3: findFrom(m_parts.pl.selected() + 1); return true; // the next match
        default: break;
        }
    }
    return QListView::eventFilter(watched, e);
}

void PlaylistView::resizeEvent(QResizeEvent* e)
{
    QListView::resizeEvent(e);
    if (m_find->isVisible())
        placeFind();
}

void PlaylistView::dragEnterEvent(QDragEnterEvent* e)
{
    // Only a row drag that began in this very view counts as a move; otherwise the drag must carry
    // local files.
    if (e->source() == this && e->mimeData()->hasFormat(QLatin1String(Playlist::kRowMime)))
        e->acceptProposedAction();
    else if (!localFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void PlaylistView::dragMoveEvent(QDragMoveEvent* e)
{
    // Accepted without a look at the data, since dragEnterEvent has already turned away what the
    // list can't take.
    e->acceptProposedAction();
}

void PlaylistView::dropEvent(QDropEvent* e)
{
    if (e->source() == this && e->mimeData()->hasFormat(QLatin1String(Playlist::kRowMime))) {
        // An entry dragged within the list goes where it was let go; below the
        // last entry is the end.
        bool ok = false;
        // The dragged row travels as decimal text; if it doesn't parse, nothing moves, but the
        // drop is still accepted and ends here.
        const int from = e->mimeData()->data(QLatin1String(Playlist::kRowMime)).toInt(&ok);
        const QModelIndex at = indexAt(e->position().toPoint());
        const int to = at.isValid() ? at.row() : m_parts.pl.count() - 1;
        if (ok)
            m_parts.playlist.moveEntryTo(from, to);
        // Copy, not move: the view would otherwise remove the rows it dragged.
        e->setDropAction(Qt::CopyAction);
        e->accept();
        return;
    }
    QStringList files = localFiles(e->mimeData());
    if (!files.isEmpty()) {
        e->acceptProposedAction();
        m_parts.playlist.dropFiles(files);
    }
}

void PlaylistView::contextMenuEvent(QContextMenuEvent* e)
{
    const QModelIndex at = indexAt(e->pos());
    if (at.isValid())
        m_parts.pl.setSelected(at.row());
    // A click below the entries passes -1 and leaves the selection alone; the menu then opens with
    // its entry actions disabled.
    popupMenu(at.isValid() ? at.row() : -1, e->globalPos());
    e->accept();
}

// Builds the menu anew for each call and returns while it is still open. The view owns it, and the
// returned pointer holds only until the next call deletes it.
QMenu* PlaylistView::popupMenu(int row, QPoint at)
{
    delete m_menu;
    m_menu = new QMenu(this);
    PlaylistOps& ops = m_parts.playlist;
    const Playlist& pl = m_parts.pl;
    const bool entry = row >= 0 && row < pl.count();
    const QString path = entry ? pl.path(row) : QString();

    // The row and path are copied into the actions, which run after this function has returned.
    QAction* play = m_menu->addAction(QStringLiteral("Play"), this, [&ops, row] { ops.doubleClick(row); });
    QAction* remove = m_menu->addAction(QStringLiteral("Remove"), this, [&ops, row] { ops.removeEntry(row); });
    // The Track Info window shows the song that plays.
    WindowHooks& win = m_parts.win;
    QAction* info = m_menu->addAction(QStringLiteral("Track Info"), this, [&win] { win.showTrackInfo(); });
    Launcher& launcher = m_parts.launcher;
    QAction* folder = m_menu->addAction(QStringLiteral("Open containing folder"), this,
                                        [&launcher, path] { launcher.openDocument(getDir(path)); });
    const PlaybackState& st = m_parts.playback.state();
    play->setEnabled(entry);
    remove->setEnabled(entry);
    // Tracks count from 1, so row 2 must be track 3. The path is compared too, since the list may
    // have changed under the playing song and put another entry at that number.
    info->setEnabled(entry && st.playing && st.current == row + 1 && st.songPath == path);
    folder->setEnabled(entry && !path.isEmpty() && !isInternetAddress(path) && dirExists(getDir(path)));

    m_menu->addSeparator();
    QMenu* sort = m_menu->addMenu(QStringLiteral("Sort by"));
    const std::pair<const char*, SortKey> keys[] = {{"Title", SortKey::Title},
                                                    {"Artist", SortKey::Artist},
                                                    {"Album", SortKey::Album},
                                                    {"File name", SortKey::FileName},
                                                    {"Path", SortKey::Path}};
    for (const auto& [caption, key] : keys) {
        // A plain copy, because lambdas before C++20 can't capture a structured binding.
        const SortKey k = key;
        sort->addAction(QLatin1String(caption), this, [&ops, k] { ops.sort(k); });
    }
    sort->setEnabled(pl.count() > 1);
    m_menu->addAction(QStringLiteral("Reverse order"), this, [&ops] { ops.reverse(); })->setEnabled(pl.count() > 1);
    m_menu->addSeparator();
    // The text after the tab is only shown as the shortcut; it binds no key.
    m_menu->addAction(QStringLiteral("Find...\tCtrl+F"), this, [this] { openFind(); });
    m_menu->popup(at);
    return m_menu;
}

} // namespace tonvik
