/*
 * Answers what the window system can do and sets window hints, choosing by the name of the Qt
 * platform in use. Under xcb, skipTaskbar and keyboardFree talk to the X server over Qt's own
 * connection. Elsewhere, or when built without the xcb header, skipTaskbar does nothing and
 * keyboardFree says false.
 */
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

namespace {

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

#ifdef TONVIK_HAVE_XCB
namespace {

xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* conn, const char* name)
{
    // The 0 has a missing atom created, so XCB_ATOM_NONE comes back only when the request fails.
    // Each call waits for the server's reply.
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, uint16_t(strlen(name)), name), nullptr);
    xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

} // namespace
#endif

void QtWindowSystem::skipTaskbar(QWindow& w)
{
#ifdef TONVIK_HAVE_XCB
    // Qt::Tool alone keeps a task-bar entry on X11.
    xcb_connection_t* conn = x11Connection();
    if (!conn)
        return;
    auto atom = [conn](const char* name) { return internAtom(conn, name); };
    xcb_atom_t state = atom("_NET_WM_STATE");
    xcb_atom_t skip[2] = {atom("_NET_WM_STATE_SKIP_TASKBAR"), atom("_NET_WM_STATE_SKIP_PAGER")};
    // winId creates the native window if there is none yet. Replace mode overwrites the whole
    // state list with these two atoms.
    xcb_change_property(conn, XCB_PROP_MODE_REPLACE, xcb_window_t(w.winId()), state, XCB_ATOM_ATOM, 32, 2, skip);
    xcb_flush(conn);
#else
    (void)w;
#endif
}

bool QtWindowSystem::keyboardFree(const QList<quintptr>& own) const
{
#ifdef TONVIK_HAVE_XCB
    xcb_connection_t* conn = x11Connection();
    if (!conn)
        return false;
    const xcb_setup_t* setup = xcb_get_setup(conn);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    if (!it.rem)
        return false;
    const xcb_window_t root = it.data->root;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        conn, xcb_get_property(conn, 0, root, internAtom(conn, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (!r)
        return false;
    // A property that is not set comes back with format 0, so told is false. A told 0 means no
    // window is active and counts as free; another program's window gives false.
    const bool told = r->format == 32 && xcb_get_property_value_length(r) >= 4;
    const xcb_window_t active = told ? *static_cast<const xcb_window_t*>(xcb_get_property_value(r)) : 0;
    free(r);
    // Without a window manager that tells, nothing is taken from anyone.
    return told && (active == XCB_WINDOW_NONE || own.contains(quintptr(active)));
#else
    (void)own;
    return false;
#endif
}

void QtWindowSystem::setOnTop(QWindow& w, bool on)
{
    if (!desktopPlaces()) // Wayland has no topmost band
        w.setFlag(Qt::WindowStaysOnTopHint, on);
}

// Wayland clients cannot place their own top-level windows; the compositor does.
bool QtWindowSystem::desktopPlaces() const
{
    return onWayland();
}

bool QtWindowSystem::cutsToMask() const
{
    return !onWayland();
}

void QtWindowSystem::startSystemMove(QWindow& w)
{
    w.startSystemMove();
}

} // namespace tonvik
