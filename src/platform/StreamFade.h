#pragma once
#include <QObject>
#include <QTimer>

#include <functional>

namespace tonvik {

// A short ramp of a gain (0..1) on the player's own stream: a pause, a stop
// and a track change end on it, a resume starts on it, so the edge is never
// heard as a click. The gain goes to `apply` at every step; a full ramp takes
// about kFadeMs, a part of one the same part of that time.
class StreamFade : public QObject {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 100;
    static constexpr int kWaitMs = 200;

    explicit StreamFade(std::function<void(double)> apply);

    double gain() const { return m_gain; }
    bool running() const { return m_timer.isActive(); }
    // From the gain now to `to`; `done` runs once it is there, not when
    // another ramp or a set comes first. With `ready`, the ramp starts once it
    // says so (or after kWaitMs). A fade out's done runs once the silence is
    // heard (about 30 ms later), unless `skipSettle`, asked when the level
    // reaches 0, says what follows drops the server's sound itself (a flush).
    void rampTo(double to, std::function<void()> done = {}, std::function<bool()> ready = {},
                std::function<bool()> skipSettle = {});
    // At once, without a ramp; a ramp under way is dropped with its done.
    void setNow(double gain);

private:
    void step();

    std::function<void(double)> m_apply;
    std::function<void()> m_done;
    std::function<bool()> m_ready;
    std::function<bool()> m_skipSettle;
    int m_waited = 0;  // ticks
    int m_settled = 0; // ticks
    QTimer m_timer;
    double m_gain = 1, m_to = 1;
};

} // namespace tonvik
