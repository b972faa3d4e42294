/*
 * Keeps the sound settings and the preset list in memory, writes them to the settings store and
 * passes the settings to the filter if there is one. Edits and chosen presets go through set(),
 * which clamps, compares, stores, applies and then signals; load() fills the same members from the
 * store without a signal. Track starts update only m_albumGain, which goes to the filter beside
 * the settings and is not stored.
 */
#include "playback/SoundControl.h"

#include "common/Config.h"
#include "playlist/Playlist.h"
#include "platform/SettingsStore.h"
#include "platform/SoundFilter.h"

#include <algorithm>
#include <cmath>

namespace tonvik {

namespace {

double gainHeld(double db)
{
    // NaN and infinities become 0 dB; std::clamp alone would let NaN through.
    return std::isfinite(db) ? std::clamp(db, -kGainRangeDb, kGainRangeDb) : 0;
}

} // namespace

SoundSettings heldInRange(SoundSettings s)
{
    s.replayGain.preampDb = gainHeld(s.replayGain.preampDb);
    s.replayGain.fallbackDb = gainHeld(s.replayGain.fallbackDb);
    s.eq.preampDb = gainHeld(s.eq.preampDb);
    for (double& b : s.eq.bandsDb)
        b = gainHeld(b);
    s.eq.preset = s.eq.preset.trimmed();
    return s;
}

SoundControl::SoundControl(SettingsStore& store, SoundFilter* filter) : m_store(store), m_filter(filter) {}

void SoundControl::load()
{
    auto text = [&](const char* key) {
        return m_store.read(kSettingsApp, kSettingsSection, QLatin1String(key), QString()).trimmed();
    };
    auto number = [&](const char* key, double def) {
        bool ok = false;
        const double v = text(key).toDouble(&ok);
        return ok && std::isfinite(v) ? v : def;
    };
    // An enum's number, or its default when it is none of them.
    auto choice = [&](const char* key, int count, int def) {
        bool ok = false;
        // With a count of 3, "2" is taken, while "3", "-1" and "abc" give the default.
        const int v = text(key).toInt(&ok);
        return ok && v >= 0 && v < count ? v : def;
    };
    const SoundSettings d;
    SoundSettings s;
    s.replayGain.mode = ReplayGainMode(choice("ReplayGain", 4, int(d.replayGain.mode)));
    s.replayGain.preampDb = number("ReplayGainPreamp", d.replayGain.preampDb);
    s.replayGain.fallbackDb = number("ReplayGainFallback", d.replayGain.fallbackDb);
    s.replayGain.clip = ClipGuard(choice("ReplayGainClip", 3, int(d.replayGain.clip)));
    s.eq.on = choice("Equalizer", 2, int(d.eq.on)) == 1;
    s.eq.preampDb = number("EqPreamp", d.eq.preampDb);
    s.eq.bandsDb = bandsFromText(text("EqBands")).value_or(d.eq.bandsDb);
    s.eq.preset = text("EqPreset");
    m_presets = EqPresets::fromText(text("EqPresets"));
    m_settings = heldInRange(s);
    if (m_filter)
        m_filter->apply(m_settings, m_albumGain);
}

void SoundControl::store() const
{
    auto write = [&](const char* key, const QString& value) {
        m_store.write(kSettingsApp, kSettingsSection, QLatin1String(key), value);
    };
    const SoundSettings& s = m_settings;
    write("ReplayGain", QString::number(int(s.replayGain.mode)));
    // QString::number keeps six significant digits by default: 1.2345678 is stored as 1.23457.
    write("ReplayGainPreamp", QString::number(s.replayGain.preampDb));
    write("ReplayGainFallback", QString::number(s.replayGain.fallbackDb));
    write("ReplayGainClip", QString::number(int(s.replayGain.clip)));
    write("Equalizer", s.eq.on ? QStringLiteral("1") : QStringLiteral("0"));
    write("EqPreamp", QString::number(s.eq.preampDb));
    write("EqBands", bandsText(s.eq.bandsDb));
    write("EqPreset", s.eq.preset);
    write("EqPresets", m_presets.toText());
}

void SoundControl::set(const SoundSettings& settings)
{
    // Held before comparing, so a request past the limit is no change when the setting already
    // stands at that limit.
    const SoundSettings held = heldInRange(settings);
    if (held == m_settings)
        return;
    // Replaced first, because store() writes from m_settings.
    m_settings = held;
    store();
    if (m_filter)
        m_filter->apply(m_settings, m_albumGain);
    emit changed();
}

bool SoundControl::choosePreset(const QString& name)
{
    const auto bands = m_presets.find(name);
    if (!bands)
        return false;
    // Changed in a copy, since set() finds a change by comparing with m_settings.
    SoundSettings s = m_settings;
    s.eq.bandsDb = *bands;
    s.eq.preset = name;
    set(s);
    return true;
}

bool SoundControl::savePreset(const QString& name)
{
    if (!m_presets.save(name, m_settings.eq.bandsDb))
        return false;
    SoundSettings s = m_settings;
    s.eq.preset = name.trimmed();
    // New bands saved under the name already in the settings leave s equal; set() would return
    // early and the new list would not reach the store.
    if (s == m_settings) { // the list changed, nothing else did
        store();
        emit changed();
    } else {
        set(s);
    }
    return true;
}

bool SoundControl::removePreset(const QString& name)
{
    if (!m_presets.remove(name))
        return false;
    // The bands in use do not change, so the filter is not called.
    store();
    emit changed();
    return true;
}

namespace {

ReplayGainNeighbours neighboursOf(const Playlist& pl, int entry, bool inOrder)
{
    // The albums the list's tag reads after the add gave; no file is read here.
    auto albumOf = [&](int i) { return i < 0 || i >= pl.count() ? QString() : pl.tags(i).album; };
    ReplayGainNeighbours n;
    n.shuffle = !inOrder;
    // Out of order the albums stay empty, since the shuffle flag alone decides.
    if (inOrder) {
        n.album = albumOf(entry);
        if (!n.album.trimmed().isEmpty()) {
            n.previousAlbum = albumOf(entry - 1);
            n.nextAlbum = albumOf(entry + 1);
        }
    }
    return n;
}

} // namespace

void SoundControl::trackStarting(const Playlist& pl, int entry, bool inOrder)
{
    const bool album = albumGainFor(neighboursOf(pl, entry, inOrder));
    if (album == m_albumGain)
        return;
    // Kept in the other modes too, so apply() gets the current choice when set() later switches to
    // Automatic.
    m_albumGain = album;
    if (m_filter && m_settings.replayGain.mode == ReplayGainMode::Automatic)
        m_filter->apply(m_settings, m_albumGain);
}

void SoundControl::trackQueued(const Playlist& pl, int entry, bool inOrder)
{
    m_albumGain = albumGainFor(neighboursOf(pl, entry, inOrder));
    // Handed over for the next track rather than through apply(), because the present one may
    // still be playing.
    if (m_filter)
        m_filter->albumGainAtNextTrack(m_albumGain);
}

} // namespace tonvik
