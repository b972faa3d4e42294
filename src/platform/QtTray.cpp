#include "platform/QtTray.h"

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

namespace tonvik {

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
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTray::popupMenu(const QPoint& screenPos)
{
    if (m_menu)
        m_menu->popup(screenPos);
}

} // namespace tonvik
