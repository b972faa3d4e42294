#pragma once
// The player's ReplayGain and equalizer settings: kept in the settings store
// the moment they change, checked on the way in, and followed by the media
// engine's sound filter while it plays.
#include "playback/EqPresets.h"
#include "playback/ReplayGainChoice.h"
#include "platform/SoundSettings.h"

#include <QObject>

namespace tonvik {
class Playlist;
class SettingsStore;
class SoundFilter;

class SoundControl : public QObject {
    Q_OBJECT
public:
    // `filter` may be null (no engine filter: the settings are only kept).
    SoundControl(SettingsStore& store, SoundFilter* filter);

    const SoundSettings& settings() const { return m_settings; }
    const EqPresets& presets() const { return m_presets; }
    bool albumGain() const { return m_albumGain; }

    // Reads the store; a missing or damaged value is its default.
    void load();
    // Held within range, stored and heard at once.
    void set(const SoundSettings& settings);
    // The bands of a preset, its name kept; false for an unknown name.
    bool choosePreset(const QString& name);
    // The bands now playing as the user's preset `name`; false when refused
    // (empty, or a built-in's name).
    bool savePreset(const QString& name);
    bool removePreset(const QString& name);
    // At each track start (entry 0-based): the gain the automatic mode plays
    // it with, from the album tags of the entry and its neighbours in the list.
    void trackStarting(const Playlist& pl, int entry, bool inOrder);
    // The same for an entry that follows without a gap (set as the engine's
    // next): heard from its first sound, not before.
    void trackQueued(const Playlist& pl, int entry, bool inOrder);

signals:
    void changed();

private:
    void store() const;

    SettingsStore& m_store;
    SoundFilter* m_filter;
    SoundSettings m_settings;
    EqPresets m_presets;
    bool m_albumGain = false;
};

// What settings hold what, for the store and the tests: held within range, the
// preset name trimmed.
SoundSettings heldInRange(SoundSettings s);

} // namespace tonvik
