#pragma once
#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

namespace tonvik {

struct TrayMenuEntry {
    QString caption;
    int code;
};

class Tray {
public:
    virtual ~Tray() = default;
    // Adds the icon with its tip and menu; false when the desktop has no tray.
    virtual bool add(const QString& tip, const std::vector<TrayMenuEntry>& menu) = 0;
    virtual void remove() = 0;
    virtual void setTip(const QString& tip) = 0;
    virtual bool available() const = 0;
    virtual void popupMenu(const QPoint& screenPos) = 0;
    std::function<void(int)> onCommand; // a menu entry was chosen
    std::function<void()> onDoubleClick;
};

} // namespace tonvik
