#pragma once
// The longest stretch the event loop was held: a zero timer fires at every
// turn of the loop, and the longest time between two of its runs is kept.
// RunUntil turns the loop until a signal says the work is done.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

class LoopGap {
public:
    LoopGap()
    {
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            const qint64 t = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, t - m_last);
            m_last = t;
        });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_tick.start(0);
    }
    void stop() { m_tick.stop(); }
    qint64 longestNs() const { return m_longest; }
    void reset() { m_longest = 0; }

private:
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_last = 0, m_longest = 0;
};

// Turns the event loop until `sender` emits `done` (at once when `busy` says
// the work is over already).
template <typename Sender, typename Signal, typename Busy> void runUntil(const Sender* sender, Signal done, Busy busy)
{
    if (!busy())
        return;
    QEventLoop loop;
    QObject::connect(sender, done, &loop, &QEventLoop::quit);
    loop.exec();
}
