#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace tonvik {
struct Config;
class ConfigOwner;

// The snooze: an off time after a count of minutes (SnoozeMode 0) or at a
// set time (SnoozeMode 1), and what its label shows. The count is the
// clock's; it is negative while the label must show it again.
class Snooze {
public:
    Snooze(ConfigOwner& config, int16_t& count);
    // A minute of a running snooze: true when it goes off at this minute
    // ("HH:mm"); `label` is what its label shows now. A count fires once.
    bool atMinute(const QString& minute, QString& label);
    // Between minutes: the label's text when it must change, else nothing.
    std::optional<QString> refresh();
    void enable(bool on);            // "Enable Snooze"
    void chooseMinutes(int minutes); // the minutes box

private:
    ConfigOwner& m_config;
    const Config& m_cfg;
    int16_t& m_count;
};

} // namespace tonvik
