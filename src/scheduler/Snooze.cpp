/*
 * Counts a snooze down by minutes or matches it against a set time, and keeps its label current.
 * enable and chooseMinutes store the count negated as a mark; the next refresh turns it positive
 * and returns the label text once. atMinute works from the absolute value, so it may run before
 * that refresh.
 */
#include "scheduler/Snooze.h"

#include "common/ConfigOwner.h"
#include "common/NumberText.h"

#include <algorithm>
#include <cstdlib>

namespace tonvik {

namespace {

int16_t clamp16(int v)
{
    // -32768 is left out because its negation does not fit in int16_t, and the mark is made by
    // flipping signs.
    return int16_t(std::clamp(v, -32767, 32767));
}

} // namespace

Snooze::Snooze(ConfigOwner& config, int16_t& count) : m_config(config), m_cfg(config.values()), m_count(count) {}

bool Snooze::atMinute(const QString& minute, QString& label)
{
    if (m_cfg.snoozeMode == 0) {
        // A count still marked for the label counts from its absolute value.
        int count = std::abs(int(m_count)) - 1;
        m_count = clamp16(count);
        label = formatNumber(m_count, QStringLiteral("00"));
        if (m_count < 1) {
            m_config.set(&Config::snooze, 0); // it fires once
            return true;
        }
        return false;
    }
    label = m_cfg.snoozeTime;
    return minute == m_cfg.snoozeTime;
}

std::optional<QString> Snooze::refresh()
{
    if (m_cfg.autoOnOff != 1 || m_cfg.snooze != 1)
        return QString();
    if (m_count < 0) {
        m_count = clamp16(-int(m_count));
        return m_cfg.snoozeMode == 0 ? formatNumber(m_count, QStringLiteral("00")) : m_cfg.snoozeTime;
    }
    return std::nullopt;
}

void Snooze::enable(bool on)
{
    m_config.set(&Config::snooze, int16_t(on ? 1 : 0));
    m_count = clamp16(-std::abs(int(m_count)));
}

void Snooze::chooseMinutes(int minutes)
{
    m_count = clamp16(-minutes);
}

} // namespace tonvik
