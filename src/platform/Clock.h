#pragma once
#include <QDateTime>
#include <QElapsedTimer>

namespace tonvik {

// Local date and time, and a monotonic count for what runs over a span of
// time (a fade must not jump when the clock is set); the scheduler's tests
// set both.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Milliseconds on a clock that never jumps, from an arbitrary start.
    virtual qint64 steadyMs() const = 0;
};

class SystemClock : public Clock {
public:
    SystemClock() { m_steady.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 steadyMs() const override { return m_steady.elapsed(); }

private:
    QElapsedTimer m_steady;
};

} // namespace tonvik
