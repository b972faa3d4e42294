/*
 * Keeps a tray icon and its menu, both made by add and deleted by remove; the menu can exist
 * without the icon, so popupMenu still works.
 */
#pragma once
#include "platform/Tray.h"

class QSystemTrayIcon;
class QMenu;

namespace tonvik {

class QtTray : public Tray {
public:
    QtTray();
    ~QtTray() override;
    bool add(const QString& tip, const std::vector<TrayMenuEntry>& menu) override;
    void remove() override;
    void setTip(const QString& tip) override;
    bool available() const override;
    void popupMenu(const QPoint& screenPos) override;

private:
    QSystemTrayIcon* m_icon = nullptr;
    QMenu* m_menu = nullptr;
};

} // namespace tonvik
