#pragma once
#include <QList>
#include <QRect>
#include <QSize>

namespace tonvik {

class Screen {
public:
    virtual ~Screen() = default;
    virtual QSize size() const = 0;     // pixels, the whole screen
    virtual QRect workArea() const = 0; // pixels, without docked bars
    virtual int twipsPerPixelX() const = 0;
    virtual int twipsPerPixelY() const = 0;
    // Every screen of the desktop, pixels; the primary one alone by default.
    virtual QList<QRect> screens() const { return {QRect(QPoint(0, 0), size())}; }
};

// The primary screen through QGuiApplication.
class QtScreen : public Screen {
public:
    QSize size() const override;
    QRect workArea() const override;
    int twipsPerPixelX() const override;
    int twipsPerPixelY() const override;
    QList<QRect> screens() const override;
};

} // namespace tonvik
