/*
 * Passes the next stream from the UI thread to a streaming thread, all state under one mutex. A
 * plan waits in a single slot until a take empties it. A successful take queues its path twice,
 * for telling the player and for the stream's start.
 */
#include "platform/GaplessChain.h"

#include <utility>

namespace tonvik {

void GaplessChain::plan(const QString& path, const QByteArray& uri)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_path = path;
    m_uri = uri;
    // With one take still untold, m_told is 0 and m_taken 1, so take refuses this plan; planned
    // after tellTaken, both are 1.
    m_base = m_told;
}

std::optional<GaplessChain::Taken> GaplessChain::take(const std::function<bool(const QString&)>& usable)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    if (m_uri.isEmpty())
        return std::nullopt;
    // Made for the stream before the last take: after that one it is wrong.
    const bool stale = m_base != m_taken;
    // Empties the slot even if the plan is then refused.
    Taken t{std::exchange(m_path, QString()), std::exchange(m_uri, QByteArray())};
    // usable runs under the lock, so it must not call back into this object.
    if (stale || (usable && !usable(t.path)))
        return std::nullopt;
    ++m_taken;
    m_untold << t.path;
    m_unheard << t.path;
    return t;
}

std::optional<QString> GaplessChain::tellTaken()
{
    const std::lock_guard<std::mutex> lock(m_lock);
    if (m_untold.isEmpty())
        return std::nullopt;
    ++m_told;
    return m_untold.takeFirst();
}

std::optional<QString> GaplessChain::started()
{
    const std::lock_guard<std::mutex> lock(m_lock);
    if (m_unheard.isEmpty())
        return std::nullopt;
    return m_unheard.takeFirst();
}

bool GaplessChain::switching() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return !m_unheard.isEmpty();
}

void GaplessChain::forget()
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_path.clear();
    m_uri.clear();
    m_base = m_taken = m_told = 0;
    m_untold.clear();
    m_unheard.clear();
}

} // namespace tonvik
