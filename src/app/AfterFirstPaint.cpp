#include "app/AfterFirstPaint.h"

#include <QEvent>
#include <QWidget>

namespace tonvik {

namespace {
constexpr int kLongestWaitMs = 1000; // no paint by then: the window is not shown
}

AfterFirstPaint::AfterFirstPaint(QWidget& window) : m_window(window)
{
    m_fallback.setSingleShot(true);
    m_fallback.setInterval(kLongestWaitMs);
    connect(&m_fallback, &QTimer::timeout, this, [this] { runSoon(); });
    m_window.installEventFilter(this);
}

void AfterFirstPaint::add(std::function<void()> work)
{
    m_work.push_back(std::move(work));
    if (m_painted) {
        runSoon();
    } else if (!m_deciding) {
        // Whether the window is shown is known once the code that shows it has run.
        m_deciding = true;
        QTimer::singleShot(0, this, [this] { decide(); });
    }
}

void AfterFirstPaint::decide()
{
    m_deciding = false;
    if (m_painted || !m_window.isVisible())
        runSoon();
    else if (!m_fallback.isActive())
        m_fallback.start();
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == &m_window && e->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        m_window.removeEventFilter(this);
        runSoon(); // after this paint has been handled and sent
    }
    return false;
}

void AfterFirstPaint::runSoon()
{
    m_fallback.stop();
    if (m_scheduled || m_work.empty())
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] { run(); });
}

void AfterFirstPaint::run()
{
    m_scheduled = false;
    std::vector<std::function<void()>> work;
    work.swap(m_work);
    for (auto& w : work)
        w();
}

} // namespace tonvik
