#include "platform/GstSoundFilter.h"

#include "platform/GstMediaEngine.h"

#include <gst/audio/audio.h>
#include <gst/gst.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tonvik {

namespace {

constexpr double kNoClamp = 60; // rgvolume's largest headroom: the gain is never lowered
const char* const kChainKey = "tonvik-sound-chain";

double clampGain(double db)
{
    return std::isfinite(db) ? std::clamp(db, -kGainRangeDb, kGainRangeDb) : 0;
}

double linear(double db)
{
    return std::pow(10.0, clampGain(db) / 20);
}

bool albumModeFor(ReplayGainMode mode, bool albumGain)
{
    return mode == ReplayGainMode::Album || (mode == ReplayGainMode::Automatic && albumGain);
}

void dropChainRef(gpointer data);

// One bin's elements, all of them in the bin; the optional ones linked only
// while they are in the path.
struct SoundChain : std::enable_shared_from_this<SoundChain> {
    GstElement* bin = nullptr;
    GstElement* head = nullptr; // a caps filter: F32 from here on, so a relink never renegotiates
    GstElement* tail = nullptr;
    GstElement* rgVolume = nullptr;
    GstElement* rgLimiter = nullptr;
    GstElement* eqPreamp = nullptr;
    GstElement* eq = nullptr;

    std::mutex mutex; // the relink runs on a streaming thread
    std::vector<GstElement*> wanted;
    std::vector<GstElement*> path; // between head and tail now

    std::vector<GstElement*> pathFor(const SoundSettings& s) const
    {
        std::vector<GstElement*> p;
        if (s.replayGain.mode != ReplayGainMode::Off) {
            p.push_back(rgVolume);
            if (s.replayGain.clip == ClipGuard::Limiter)
                p.push_back(rgLimiter);
        }
        if (s.eq.on) {
            p.push_back(eqPreamp);
            p.push_back(eq);
        }
        return p;
    }

    // No buffer passes head while this runs: it is called from an idle probe
    // on head's source, or before the bin has run. The parts stay in the bin
    // and in its state, so one linked again takes buffers at once.
    void relink()
    {
        std::lock_guard lock(mutex);
        if (wanted == path)
            return;
        std::vector<GstElement*> was{head};
        was.insert(was.end(), path.begin(), path.end());
        was.push_back(tail);
        for (size_t i = 1; i < was.size(); ++i)
            gst_element_unlink(was[i - 1], was[i]);
        GstElement* prev = head;
        for (GstElement* e : wanted) {
            gst_element_link(prev, e);
            prev = e;
        }
        gst_element_link(prev, tail);
        path = wanted;
    }

    // rgvolume forgets a stream's tags only at an end of stream, which never
    // comes between two tracks played without a gap: a track without tags
    // would keep the one before's gain. An end of stream of its own, kept
    // from going further, makes it forget at each new stream.
    std::string streamId; // of the stream now passing head; streaming thread only
    std::atomic<bool> automatic{false};
    std::atomic<int> nextAlbumGain{-1}; // for the next stream: 0 track, 1 album, -1 as it is

    void streamStarting(GstEvent* event)
    {
        const gchar* id = nullptr;
        gst_event_parse_stream_start(event, &id);
        const std::string now = id ? id : "";
        if (now == streamId)
            return; // the same stream's start again, as a relink sends it
        const bool first = streamId.empty();
        streamId = now;
        const int album = nextAlbumGain.exchange(-1);
        if (album >= 0 && automatic)
            g_object_set(rgVolume, "album-mode", gboolean(album == 1), nullptr);
        if (first)
            return;
        GstPad* sink = gst_element_get_static_pad(rgVolume, "sink");
        GstElement* inner = gst_bin_get_by_name(GST_BIN(rgVolume), "rgvolume-volume");
        GstPad* innerSink = inner ? gst_element_get_static_pad(inner, "sink") : nullptr;
        if (sink && innerSink) {
            const gulong drop = gst_pad_add_probe(
                innerSink, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
                [](GstPad*, GstPadProbeInfo* info, gpointer) {
                    return GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS ? GST_PAD_PROBE_DROP
                                                                                           : GST_PAD_PROBE_OK;
                },
                nullptr, nullptr);
            gst_pad_send_event(sink, gst_event_new_eos());
            gst_pad_remove_probe(innerSink, drop);
        }
        for (GstObject* o : {GST_OBJECT(sink), GST_OBJECT(innerSink), GST_OBJECT(inner)})
            if (o)
                gst_object_unref(o);
    }

    void tune(const SoundSettings& s, bool albumGain)
    {
        const ReplayGainSettings& rg = s.replayGain;
        automatic = rg.mode == ReplayGainMode::Automatic;
        g_object_set(rgVolume, "album-mode", gboolean(albumModeFor(rg.mode, albumGain)), "pre-amp",
                     clampGain(rg.preampDb), "fallback-gain", clampGain(rg.fallbackDb), "headroom",
                     rg.clip == ClipGuard::LowerGain ? 0.0 : kNoClamp, nullptr);
        g_object_set(eqPreamp, "volume", linear(s.eq.preampDb), nullptr);
        for (int i = 0; i < kEqBandCount; ++i) {
            const QByteArray name = "band" + QByteArray::number(i);
            g_object_set(eq, name.constData(), clampGain(s.eq.bandsDb[size_t(i)]), nullptr);
        }
        {
            std::lock_guard lock(mutex);
            wanted = pathFor(s);
            if (wanted == path)
                return;
        }
        GstPad* pad = gst_element_get_static_pad(head, "src");
        gst_pad_add_probe(
            pad, GST_PAD_PROBE_TYPE_IDLE,
            [](GstPad*, GstPadProbeInfo*, gpointer data) {
                (*static_cast<std::shared_ptr<SoundChain>*>(data))->relink();
                return GST_PAD_PROBE_REMOVE;
            },
            new std::shared_ptr<SoundChain>(shared_from_this()), dropChainRef);
        gst_object_unref(pad);
    }
};

void dropChainRef(gpointer data)
{
    delete static_cast<std::shared_ptr<SoundChain>*>(data);
}

} // namespace

struct GstSoundFilter::Bins {
    struct Ref {
        GWeakRef bin;
        explicit Ref(GstElement* b) { g_weak_ref_init(&bin, b); }
        ~Ref() { g_weak_ref_clear(&bin); }
        Ref(const Ref&) = delete;
        Ref& operator=(const Ref&) = delete;
    };
    std::vector<std::unique_ptr<Ref>> refs;

    // Calls f with the chain of each bin still alive and forgets the others.
    template <class F> void forEach(F&& f)
    {
        std::erase_if(refs, [&](const std::unique_ptr<Ref>& r) {
            auto* bin = static_cast<GstElement*>(g_weak_ref_get(&r->bin));
            if (!bin)
                return true;
            auto* chain = static_cast<std::shared_ptr<SoundChain>*>(g_object_get_data(G_OBJECT(bin), kChainKey));
            f(**chain);
            gst_object_unref(bin);
            return false;
        });
    }
};

GstSoundFilter::GstSoundFilter() : m_bins(std::make_unique<Bins>()) {}

GstSoundFilter::~GstSoundFilter() = default;

void GstSoundFilter::apply(const SoundSettings& settings, bool albumGain)
{
    m_settings = settings;
    m_albumGain = albumGain;
    m_bins->forEach([&](SoundChain& c) { c.tune(m_settings, m_albumGain); });
}

void GstSoundFilter::albumGainAtNextTrack(bool albumGain)
{
    m_albumGain = albumGain; // what a later retune keeps
    m_bins->forEach([&](SoundChain& c) { c.nextAlbumGain = albumGain ? 1 : 0; });
}

GstElement* GstSoundFilter::wrap(GstElement* next)
{
    initGstOnce();
    const std::array<const char*, 6> kinds = {"audioconvert", "capsfilter", "rgvolume",
                                              "rglimiter",    "volume",     "equalizer-10bands"};
    std::array<GstElement*, 6> made{};
    bool all = true;
    for (size_t i = 0; i < kinds.size(); ++i) {
        made[i] = gst_element_factory_make(kinds[i], nullptr);
        all = all && made[i];
    }
    GstElement* tail = next ? next : gst_element_factory_make("audioconvert", nullptr);
    if (!all || !tail) {
        g_warning("the sound filter's plug-ins are missing: no ReplayGain, no equalizer");
        for (GstElement* e : made)
            if (e)
                gst_object_unref(gst_object_ref_sink(e));
        if (tail && tail != next)
            gst_object_unref(gst_object_ref_sink(tail));
        return next;
    }
    auto chain = std::make_shared<SoundChain>();
    GstElement* convert = made[0];
    chain->bin = gst_bin_new("sound");
    chain->head = made[1];
    chain->tail = tail;
    chain->rgVolume = made[2];
    chain->rgLimiter = made[3];
    chain->eqPreamp = made[4];
    chain->eq = made[5];
    GstCaps* caps = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, GST_AUDIO_NE(F32), nullptr);
    g_object_set(chain->head, "caps", caps, nullptr);
    gst_caps_unref(caps);

    GstBin* bin = GST_BIN(chain->bin);
    for (GstElement* e : made)
        gst_bin_add(bin, e);
    gst_bin_add(bin, tail);
    gst_element_link_many(convert, chain->head, tail, nullptr); // the path with nothing in it
    for (auto [element, name] : {std::pair{convert, "sink"}, std::pair{tail, "src"}}) {
        GstPad* pad = gst_element_get_static_pad(element, name);
        gst_element_add_pad(chain->bin, gst_ghost_pad_new(name, pad));
        gst_object_unref(pad);
    }
    g_object_set_data_full(G_OBJECT(chain->bin), kChainKey, new std::shared_ptr<SoundChain>(chain), dropChainRef);
    // Each new stream's start, on its way to rgvolume.
    GstPad* headSrc = gst_element_get_static_pad(chain->head, "src");
    gst_pad_add_probe(
        headSrc, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
        [](GstPad*, GstPadProbeInfo* info, gpointer data) {
            GstEvent* e = GST_PAD_PROBE_INFO_EVENT(info);
            if (GST_EVENT_TYPE(e) == GST_EVENT_STREAM_START)
                (*static_cast<std::shared_ptr<SoundChain>*>(data))->streamStarting(e);
            return GST_PAD_PROBE_OK;
        },
        new std::shared_ptr<SoundChain>(chain), dropChainRef);
    gst_object_unref(headSrc);
    m_bins->forEach([](SoundChain&) {}); // one engine after another: the list holds the live ones only
    m_bins->refs.push_back(std::make_unique<Bins::Ref>(chain->bin));
    chain->tune(m_settings, m_albumGain); // not running yet: relinked at once
    return chain->bin;
}

} // namespace tonvik
