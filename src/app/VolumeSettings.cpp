#include "app/VolumeSettings.h"

#include "app/Player.h"
#include "platform/SettingsStore.h"
#include "platform/WaveVolume.h"

#include <algorithm>
#include <cmath>

namespace tonvik {

namespace {

// A missing or spoilt value is the default: a stray text must not start the
// player silent.
double readNumber(Player& c, const char* key, double def)
{
    bool ok = false;
    const double v =
        c.svc.settings->read(kSettingsApp, kSettingsSection, QLatin1String(key), QString()).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : def;
}

} // namespace

void loadVolume(Player& c)
{
    const auto level = uint16_t(std::clamp(std::round(readNumber(c, "Volume", 65535)), 0.0, 65535.0));
    c.svc.volume->set(level, level);
    c.playback.restoreMute(readNumber(c, "Mute", 0) != 0,
                           int16_t(std::clamp(std::round(readNumber(c, "MuteVolume", 0)), 0.0, 100.0)));
}

void saveVolume(Player& c)
{
    uint16_t l = 0, r = 0;
    c.svc.volume->get(l, r);
    auto write = [&](const char* key, int value) {
        c.svc.settings->write(kSettingsApp, kSettingsSection, QLatin1String(key), QString::number(value));
    };
    write("Volume", std::max(l, r));
    write("Mute", c.playback.state().mute ? 1 : 0);
    write("MuteVolume", c.playback.state().savedVolume);
}

} // namespace tonvik
