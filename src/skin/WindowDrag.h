#pragma once
#include <QPoint>
#include <QRect>
#include <Qt>
#include <cstdint>

namespace tonvik {
struct Config;
struct Twips;
class WindowHooks;
class Buttons;
class Face;
class Screen;
class WindowSystem;

// Moving the frameless window by its bare face, and snapping it to the edges.
// Positions are twips, as stored; the face keeps the window's place in pixels.
class WindowDrag {
public:
    WindowDrag(Face& face, const Config& cfg, const Twips& twips, Screen& screen, const WindowSystem& windows,
               WindowHooks& win, Buttons& buttons)
        : m_face(face), m_cfg(cfg), m_twips(twips), m_screen(screen), m_windows(windows), m_win(win), m_buttons(buttons)
    {
    }
    // Mouse on the bare window; positions in window pixels.
    void mouseDown(Qt::MouseButtons buttons, QPoint pos);
    void mouseMove(QPoint pos);
    void mouseUp();
    // Nothing snaps where the desktop places the windows (Wayland).
    void snapToEdges();
    // The work area in twips; its right and bottom edges are x() + width()
    // and y() + height(). Empty when there is no screen.
    QRect getWorkArea() const;
    bool dragging() const { return m_dragFlag != 0; }

private:
    Face& m_face;
    const Config& m_cfg;
    const Twips& m_twips;
    Screen& m_screen;
    const WindowSystem& m_windows;
    WindowHooks& m_win;
    Buttons& m_buttons;
    int16_t m_dragFlag = 0;
    // 32-bit: twips pass 32767 on screens wider than 2184 pixels.
    int32_t m_grabX = 0, m_grabY = 0, m_knobX = 0, m_knobY = 0;
};

} // namespace tonvik
