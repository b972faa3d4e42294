#include "platform/QtWindowSystem.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <cstring>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define TONVIK_HAVE_XCB 1
#endif

namespace tonvik {

void QtWindowSystem::skipTaskbar(QWindow& w)
{
#ifdef TONVIK_HAVE_XCB
    // Qt::Tool alone keeps a task-bar entry on X11.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* conn = x11->connection();
    auto atom = [conn](const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, uint16_t(strlen(name)), name), nullptr);
        xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    };
    xcb_atom_t state = atom("_NET_WM_STATE");
    xcb_atom_t skip[2] = {atom("_NET_WM_STATE_SKIP_TASKBAR"), atom("_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(conn, XCB_PROP_MODE_REPLACE, xcb_window_t(w.winId()), state, XCB_ATOM_ATOM, 32, 2, skip);
    xcb_flush(conn);
#else
    (void)w;
#endif
}

void QtWindowSystem::setOnTop(QWindow& w, bool on)
{
    w.setFlag(Qt::WindowStaysOnTopHint, on);
}

bool QtWindowSystem::movesWindows() const
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void QtWindowSystem::startSystemMove(QWindow& w)
{
    w.startSystemMove();
}

} // namespace tonvik
