/*
 * Converts between the stored texts and the live volume and mute state, forcing each number into
 * range on loading so that the integer casts stay defined.
 */
#include "app/VolumeSettings.h"

#include "common/Config.h"
#include "playback/Playback.h"
#include "platform/SettingsStore.h"
#include "platform/WaveVolume.h"

#include <algorithm>
#include <cmath>

namespace tonvik {

namespace {

// A missing or spoilt value is the default: a stray text must not start the
// player silent.
double readNumber(SettingsStore& store, const char* key, double def)
{
    bool ok = false;
    const double v = store.read(kSettingsApp, kSettingsSection, QLatin1String(key), QString()).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : def;
}

} // namespace

void loadVolume(SettingsStore& store, WaveVolume& volume, Playback& playback)
{
    // Clamped before the cast: "70000" gives 65535 and "-5" gives 0.
    const auto level = uint16_t(std::clamp(std::round(readNumber(store, "Volume", 65535)), 0.0, 65535.0));
    volume.set(level, level);
    playback.restoreMute(readNumber(store, "Mute", 0) != 0,
                         int16_t(std::clamp(std::round(readNumber(store, "MuteVolume", 0)), 0.0, 100.0)));
}

void saveVolume(SettingsStore& store, WaveVolume& volume, const Playback& playback)
{
    uint16_t l = 0, r = 0;
    volume.get(l, r);
    auto write = [&](const char* key, int value) {
        store.write(kSettingsApp, kSettingsSection, QLatin1String(key), QString::number(value));
    };
    // One value stands for both channels, so the louder is kept: 20000 and 40000 are stored as
    // 40000.
    write("Volume", std::max(l, r));
    write("Mute", playback.state().mute ? 1 : 0);
    write("MuteVolume", playback.state().savedVolume);
}

} // namespace tonvik
