#pragma once
#include <QRect>
#include <QSize>

namespace tonvik {

class Screen {
public:
    virtual ~Screen() = default;
    virtual QSize size() const = 0;      // pixels, the whole screen
    virtual QRect workArea() const = 0;  // pixels, without docked bars
    virtual int twipsPerPixelX() const = 0;
    virtual int twipsPerPixelY() const = 0;
};

// The primary screen through QGuiApplication.
class QtScreen : public Screen {
public:
    QSize size() const override;
    QRect workArea() const override;
    int twipsPerPixelX() const override;
    int twipsPerPixelY() const override;
};

} // namespace tonvik
