#pragma once
// The playlist box of the main window: the list, its menu, moving entries by
// dragging them, and a small find box.
#include <QListView>

class QLineEdit;
class QMenu;

namespace tonvik {
class Launcher;
class Playback;
class Playlist;
class PlaylistOps;
class WindowHooks;

class PlaylistView : public QListView {
    Q_OBJECT
public:
    struct Parts {
        Playlist& pl;
        PlaylistOps& playlist;
        const Playback& playback; // what plays: its Track Info
        WindowHooks& win;
        Launcher& launcher;
    };
    PlaylistView(const Parts& parts, QWidget* parent);
    // The find box over the list's foot: typed text jumps to the first entry
    // whose name holds it.
    void openFind();
    QLineEdit* findBox() const { return m_find; }
    // The list's menu for an entry (-1: none), open at a screen point.
    QMenu* popupMenu(int row, QPoint at);

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void findFrom(int start);
    bool selectedHoldsFindText() const; // Enter plays the selected row only then
    void closeFind();
    void placeFind();

    Parts m_parts;
    QLineEdit* m_find;
    QMenu* m_menu = nullptr;
};

} // namespace tonvik
