#pragma once
#include "platform/WindowSystem.h"

namespace tonvik {

// Qt's window handles, with the X11 properties Qt does not set itself.
class QtWindowSystem : public WindowSystem {
public:
    void skipTaskbar(QWindow& w) override;
    void setOnTop(QWindow& w, bool on) override;
    bool desktopPlaces() const override;
    bool cutsToMask() const override;
    void startSystemMove(QWindow& w) override;
    bool keyboardFree(const QList<quintptr>& own) const override;
};

} // namespace tonvik
