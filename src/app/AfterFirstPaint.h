#pragma once
#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;

namespace tonvik {

// Work that the first picture of a window does not need waits until that
// picture is on the screen. A window that is hidden, or that the window system
// never asks to paint, does not hold the work back for long.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(QWidget& window);
    void add(std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void decide();
    void runSoon();
    void run();

    QWidget& m_window;
    std::vector<std::function<void()>> m_work;
    QTimer m_fallback;
    bool m_painted = false;
    bool m_scheduled = false;
    bool m_deciding = false;
};

} // namespace tonvik
