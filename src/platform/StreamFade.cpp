#include "platform/StreamFade.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tonvik {

namespace {

// The sound server takes each level as one step: small steps keep each one
// below what a sine's own slope moves between two samples. Each tick moves one
// step, however late it comes, so a busy machine makes the fade longer, never
// its steps larger.
constexpr int kSteps = 32;
constexpr int kStepMs = StreamFade::kFadeMs / kSteps;
constexpr int kSettleMs = 30;

} // namespace

StreamFade::StreamFade(std::function<void(double)> apply) : m_apply(std::move(apply))
{
    m_timer.setInterval(kStepMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &StreamFade::step);
}

void StreamFade::rampTo(double to, std::function<void()> done, std::function<bool()> ready,
                        std::function<bool()> skipSettle)
{
    to = std::clamp(to, 0.0, 1.0);
    m_done = std::move(done);
    m_ready = std::move(ready);
    m_skipSettle = std::move(skipSettle);
    m_waited = 0;
    m_to = to;
    if (std::abs(to - m_gain) < 1e-9) {
        m_timer.stop();
        if (auto d = std::exchange(m_done, {}))
            d();
        return;
    }
    m_timer.start();
}

void StreamFade::setNow(double gain)
{
    m_timer.stop();
    m_done = {};
    m_ready = {};
    m_skipSettle = {};
    m_gain = m_to = std::clamp(gain, 0.0, 1.0);
    m_apply(m_gain);
}

void StreamFade::step()
{
    if (m_ready && !m_ready() && ++m_waited * kStepMs < kWaitMs)
        return;
    m_ready = {};
    constexpr double kStep = 1.0 / kSteps;
    if (m_gain != m_to) {
        m_gain = m_to > m_gain ? std::min(m_to, m_gain + kStep) : std::max(m_to, m_gain - kStep);
        m_apply(m_gain);
        m_settled = 0;
        return;
    }
    // The server applies a level a little after it takes it: what follows a
    // fade out (a pause, a close) waits until the silence is heard.
    if (m_to == 0 && !(m_skipSettle && m_skipSettle()) && ++m_settled * kStepMs < kSettleMs)
        return;
    m_timer.stop();
    if (auto d = std::exchange(m_done, {}))
        d(); // may start another ramp
}

} // namespace tonvik
