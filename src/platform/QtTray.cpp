#include "platform/QtTray.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>

namespace tonvik {

namespace {

// Whether an icon made now can ever show. Under X11, Qt's icon docks into a
// tray that starts later. Elsewhere (Wayland) the tray is a StatusNotifierItem
// host on D-Bus, which Qt looks for once: made without one, the icon falls back
// to the X11 code and only logs "No such signal ... systemTrayWindowChanged".
bool iconCanShow()
{
    return QSystemTrayIcon::isSystemTrayAvailable() ||
           QGuiApplication::platformName().compare(QLatin1String("xcb"), Qt::CaseInsensitive) == 0;
}

} // namespace

QtTray::QtTray() = default;

QtTray::~QtTray()
{
    remove();
}

bool QtTray::add(const QString& tip, const std::vector<TrayMenuEntry>& entries)
{
    remove();
    m_menu = new QMenu();
    for (const TrayMenuEntry& e : entries) {
        int code = e.code;
        QObject::connect(m_menu->addAction(e.caption), &QAction::triggered, m_menu, [this, code] {
            if (onCommand)
                onCommand(code);
        });
    }
    // The menu stays without an icon: the face's right click opens it too.
    if (!iconCanShow())
        return false;
    m_icon = new QSystemTrayIcon(QApplication::windowIcon());
    m_icon->setToolTip(tip);
    m_icon->setContextMenu(m_menu);
    QObject::connect(m_icon, &QSystemTrayIcon::activated, m_icon, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::DoubleClick && onDoubleClick)
            onDoubleClick();
    });
    m_icon->show();
    return available();
}

void QtTray::remove()
{
    if (m_icon) {
        m_icon->hide();
        delete m_icon;
        m_icon = nullptr;
    }
    // setContextMenu does not take ownership, so the menu is deleted here, after the icon that
    // refers to it.
    delete m_menu;
    m_menu = nullptr;
}

void QtTray::setTip(const QString& tip)
{
    if (m_icon)
        m_icon->setToolTip(tip);
}

bool QtTray::available() const
{
    return m_icon && QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTray::popupMenu(const QPoint& screenPos)
{
    if (m_menu)
        m_menu->popup(screenPos);
}

} // namespace tonvik
