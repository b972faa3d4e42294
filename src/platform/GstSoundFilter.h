#pragma once
#include "platform/SoundFilter.h"

#include <memory>

typedef struct _GstElement GstElement;

namespace tonvik {

// ReplayGain (rgvolume, rglimiter) and the 10-band equalizer with its pre-amp,
// as a bin for an engine's audio filter. Every bin it made follows apply() at
// once: gains are set on the elements, and a part that is off is taken out of
// the path (relinked while no buffer passes), so it costs nothing. Called on
// one thread (the UI's); the relinks run on whichever thread streams.
class GstSoundFilter : public SoundFilter {
public:
    GstSoundFilter();
    ~GstSoundFilter() override;
    GstSoundFilter(const GstSoundFilter&) = delete;
    GstSoundFilter& operator=(const GstSoundFilter&) = delete;

    void apply(const SoundSettings& settings, bool albumGain) override;
    void albumGainAtNextTrack(bool albumGain) override;

    // A floating bin that shapes the sound and then runs `next` (may be null;
    // its floating reference is taken). Without the plug-ins it is `next`.
    GstElement* wrap(GstElement* next);

private:
    struct Bins; // weak references to the bins made, and their chains
    std::unique_ptr<Bins> m_bins;
    SoundSettings m_settings;
    bool m_albumGain = false;
};

} // namespace tonvik
