#pragma once
// The main window: frameless, shaped, without task-bar entry, drawn entirely
// from the face. It turns events into calls of the logic and shows what the
// face says.
#include "skin/Face.h"

#include <QWidget>
#include <array>

class QLabel;
class QListView;

namespace tonvik {

class Buttons;
class ConfigOwner;
class Dialogs;
class SkinLoader;
class Commands;
class CoverArt;
class FaceBinder;
class Lifecycle;
class Playback;
class Playlist;
class PlaylistOps;
class Sliders;
class WindowDrag;
class WindowHooks;
class WindowSystem;
class HotArea;
class Knob;
class PressedButton;
class CoverBox;
class PlaylistView;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        Face& face;
        Playlist& pl;
        PlaylistOps& playlist;
        CoverArt& cover;
        Buttons& buttons;
        Sliders& sliders;
        WindowDrag& drag;
        FaceBinder& binder;
        Playback& playback;
        Commands& commands;
        Lifecycle& lifecycle;
        WindowHooks& win;
        WindowSystem& windowSystem;
        SkinLoader& skin; // a dropped classic skin
        Dialogs& dialogs;
        ConfigOwner& config;
    };
    explicit MainWindow(const Parts& parts);
    ~MainWindow() override;

    // Sets the topmost band live, without recreating the window.
    void setOnTop(bool on);
    void setMainVisible(bool on);
    // Marks the window to stay out of the task bar and pager.
    void skipTaskbar();
    void setVisible(bool on) override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void keyboardBackLater(WId gone);
    void onFaceChanged(Face::Part part, int n);
    void syncLabel(int n);
    void syncButton(int n);
    void syncSlider(int n);
    void syncPlaylistBox();
    void syncCover();
    void syncPressedButton();
    void syncWindow();
    void syncShape();
    void syncAll();
    void updateDisplay(int n);
    bool overDisplay(QPoint pos) const;

    Parts m_parts;
    std::array<QLabel*, Face::kLabels + 1> m_labels{};
    std::array<HotArea*, Face::kButtons + 1> m_buttons{};
    std::array<Knob*, Face::kSliders + 1> m_knobs{};
    std::array<QRect, Face::kDisplays + 1> m_shownDisplay{};
    PlaylistView* m_list = nullptr;
    CoverBox* m_cover = nullptr;
    PressedButton* m_pressedButton = nullptr;
    bool m_onTop = false;
    bool m_paintsOutline = false; // the mask does not cut the window: paint only inside it
};

} // namespace tonvik
