/*
 * Reads and sets the volume of one ALSA mixer element on a 0..65535 scale. open() finds the
 * element and its raw limits and hands over an object only when all of that worked, so get() and
 * set() can rely on a live mixer and a range with max above min. Both go through the two
 * conversion functions.
 */
#include "platform/AlsaWaveVolume.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>

namespace tonvik {

namespace {

// A machine without sound prints ALSA's complaints to stderr; the caller
// falls back quietly instead.
void Silent(const char*, int, const char*, int, const char*, ...) {}

// An element without a playback volume, such as a capture-only one, counts as not found.
snd_mixer_elem_t* FindElement(snd_mixer_t* mixer, const char* name)
{
    snd_mixer_selem_id_t* sid = nullptr;
    // Stack memory, gone when the function returns; nothing to free.
    snd_mixer_selem_id_alloca(&sid);
    snd_mixer_selem_id_set_index(sid, 0);
    snd_mixer_selem_id_set_name(sid, name);
    snd_mixer_elem_t* elem = snd_mixer_find_selem(mixer, sid);
    if (elem && snd_mixer_selem_has_playback_volume(elem))
        return elem;
    return nullptr;
}

} // namespace

long AlsaRawFromLevel(uint16_t level, long min, long max)
{
    if (max <= min)
        return min;
    // With a range of 0..87, level 32768 gives 43.5007, rounded to 44. Raw 44 reads back as 33144,
    // which gives 44 again.
    return min + std::lround(double(level) * double(max - min) / 65535.0);
}

uint16_t LevelFromAlsaRaw(long raw, long min, long max)
{
    if (max <= min)
        return 0;
    // A raw value outside the limits would otherwise wrap in the cast to 16 bits.
    raw = std::clamp(raw, min, max);
    return uint16_t(std::lround(double(raw - min) * 65535.0 / double(max - min)));
}

std::unique_ptr<AlsaWaveVolume> AlsaWaveVolume::open(const char* card)
{
    // The handler is process-wide, so it is put back to ALSA's default before either return.
    snd_lib_error_set_handler(Silent);
    snd_mixer_t* mixer = nullptr;
    snd_mixer_elem_t* elem = nullptr;
    if (snd_mixer_open(&mixer, 0) == 0) {
        // The order is ALSA's: attach the card, register the simple-element class, then load;
        // elements can be found only after that.
        if (snd_mixer_attach(mixer, card) == 0 && snd_mixer_selem_register(mixer, nullptr, nullptr) == 0
            && snd_mixer_load(mixer) == 0) {
            elem = FindElement(mixer, "Master");
            if (!elem)
                elem = FindElement(mixer, "PCM");
        }
    }
    snd_lib_error_set_handler(nullptr);
    long min = 0, max = 0;
    // From here the object owns the mixer and closes it in its destructor.
    if (elem && snd_mixer_selem_get_playback_volume_range(elem, &min, &max) == 0 && max > min)
        return std::unique_ptr<AlsaWaveVolume>(new AlsaWaveVolume(mixer, elem, min, max));
    // Covers failures after a successful open. The element belongs to the mixer and goes with it.
    if (mixer)
        snd_mixer_close(mixer);
    return nullptr;
}

AlsaWaveVolume::AlsaWaveVolume(snd_mixer_t* mixer, snd_mixer_elem_t* elem, long min, long max)
    : m_mixer(mixer), m_elem(elem), m_min(min), m_max(max)
{
}

AlsaWaveVolume::~AlsaWaveVolume() { snd_mixer_close(m_mixer); }

void AlsaWaveVolume::get(uint16_t& left, uint16_t& right)
{
    // Pick up changes made by other programs since the last read.
    snd_mixer_handle_events(m_mixer);
    // Starting at the minimum makes a failed read come out as level 0.
    long l = m_min, r = m_min;
    snd_mixer_selem_get_playback_volume(m_elem, SND_MIXER_SCHN_FRONT_LEFT, &l);
    if (snd_mixer_selem_is_playback_mono(m_elem))
        r = l;
    else
        snd_mixer_selem_get_playback_volume(m_elem, SND_MIXER_SCHN_FRONT_RIGHT, &r);
    left = LevelFromAlsaRaw(l, m_min, m_max);
    right = LevelFromAlsaRaw(r, m_min, m_max);
}

void AlsaWaveVolume::set(uint16_t left, uint16_t right)
{
    if (snd_mixer_selem_is_playback_mono(m_elem)) {
        // One channel has to serve both sides, so the louder wins: set(0, 65535) gives full
        // volume, and get() then reports it on both.
        snd_mixer_selem_set_playback_volume(m_elem, SND_MIXER_SCHN_MONO,
                                            AlsaRawFromLevel(std::max(left, right), m_min, m_max));
        return;
    }
    snd_mixer_selem_set_playback_volume(m_elem, SND_MIXER_SCHN_FRONT_LEFT, AlsaRawFromLevel(left, m_min, m_max));
    snd_mixer_selem_set_playback_volume(m_elem, SND_MIXER_SCHN_FRONT_RIGHT, AlsaRawFromLevel(right, m_min, m_max));
}

} // namespace tonvik
