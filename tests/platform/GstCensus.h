/*
 * Keeps count of the GStreamer elements alive in the process and measures how loud the sound
 * handed to fakesinks was. The first get() starts GStreamer and hooks element creation, so it must
 * come before the elements to be counted. A test takes a mark(), does its work and hands the
 * number to aliveSince(); for loudness it calls resetPeaks(), plays, then reads peaks(). Callbacks
 * may come on streaming threads, so one mutex guards the epoch, the entries and the peaks.
 */
#pragma once
// Watches every element GStreamer makes in this process (a tracer on its
// element-new hook): which are still alive, and the loudest sample each
// channel of raw audio reached in any fakesink.
#include <gst/audio/audio.h>
#include <gst/gst.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tonvik::testmedia {

// All fakesinks add to the same peaks, so one engine at a time should play between resetPeaks()
// and peaks().
class GstCensus {
public:
    static GstCensus& get()
    {
        static GstCensus* census = new GstCensus; // the hook lives as long as the process
        return *census;
    }

    // A mark to count from: elements made after it.
    uint64_t mark()
    {
        std::lock_guard lock(m_mutex);
        // Raised before it is returned: the first mark is 1, elements made earlier carry 0, and
        // aliveSince(1) leaves those out.
        return ++m_epoch;
    }

    // Type names of the elements made since `from` that are still alive.
    std::vector<std::string> aliveSince(uint64_t from)
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> names;
        for (const auto& [object, entry] : m_alive)
            if (entry.epoch >= from)
                names.push_back(entry.type);
        // The map is ordered by address, which differs from run to run; sorting gives a steady
        // list. Two elements of one type appear twice.
        std::sort(names.begin(), names.end());
        return names;
    }

    void resetPeaks()
    {
        std::lock_guard lock(m_mutex);
        // Emptied, not zeroed: peaks() has no channels until the next audio buffer arrives.
        m_peaks.clear();
    }

    // Per channel, 0..1 of full scale.
    std::vector<double> peaks()
    {
        std::lock_guard lock(m_mutex);
        return m_peaks;
    }

private:
    struct Entry {
        uint64_t epoch;
        std::string type;
    };

    GstCensus()
    {
        gst_init(nullptr, nullptr);
        // GstTracer is abstract, so an empty subclass is registered to have an object the hook can
        // belong to. A type name can be registered once per process, which the single census
        // ensures.
        const GType type = g_type_register_static_simple(GST_TYPE_TRACER, "TonvikTestCensus", sizeof(GstTracerClass),
                                                         nullptr, sizeof(GstTracer), nullptr, GTypeFlags(0));
        auto* tracer = GST_TRACER(g_object_new(type, nullptr));
        gst_tracing_register_hook(tracer, "element-new", G_CALLBACK(onElementNew));
    }

    static void onElementNew(GObject*, GstClockTime, GstElement* element)
    {
        GstCensus& c = get();
        {
            std::lock_guard lock(c.m_mutex);
            c.m_alive[G_OBJECT(element)] = {c.m_epoch, G_OBJECT_TYPE_NAME(element)};
        }
        // A weak reference, so being counted does not keep the element alive.
        g_object_weak_ref(G_OBJECT(element), onGone, nullptr);
        GstElementFactory* f = gst_element_get_factory(element);
        if (f && g_str_equal(GST_OBJECT_NAME(f), "fakesink")) {
            // fakesink emits "handoff" only with this switched on.
            g_object_set(element, "signal-handoffs", TRUE, nullptr);
            g_signal_connect(element, "handoff", G_CALLBACK(onHandoff), nullptr);
        }
    }

    static void onGone(gpointer, GObject* object)
    {
        GstCensus& c = get();
        std::lock_guard lock(c.m_mutex);
        // The object is already being disposed of, so its address serves as a key and nothing
        // more.
        c.m_alive.erase(object);
    }

    static void onHandoff(GstElement*, GstBuffer* buffer, GstPad* pad, gpointer)
    {
        GstCaps* caps = gst_pad_get_current_caps(pad);
        GstAudioInfo info;
        // info is filled in only when this succeeds, and it does not need the caps afterwards, so
        // they are released at once on both paths.
        const bool audio = caps && gst_audio_info_from_caps(&info, caps);
        if (caps)
            gst_caps_unref(caps);
        if (!audio)
            return;
        const GstAudioFormat format = GST_AUDIO_INFO_FORMAT(&info);
        const int channels = GST_AUDIO_INFO_CHANNELS(&info);
        if ((format != GST_AUDIO_FORMAT_S16 && format != GST_AUDIO_FORMAT_F32) || channels < 1 ||
            GST_AUDIO_INFO_LAYOUT(&info) != GST_AUDIO_LAYOUT_INTERLEAVED)
            return;
        GstMapInfo map;
        if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
            return;
        // Measured into a local vector first, so the lock is held for the short merge and not for
        // the whole buffer.
        std::vector<double> peak(size_t(channels), 0.0);
        if (format == GST_AUDIO_FORMAT_S16) {
            // Samples are interleaved: in stereo 0, 2, 4 are the first channel and 1, 3, 5 the
            // second. Dividing by 32768 makes 16384 count as 0.5 and -32768 as 1.0.
            const auto* s = reinterpret_cast<const int16_t*>(map.data);
            for (size_t i = 0; i < map.size / 2; ++i)
                peak[i % size_t(channels)] = std::max(peak[i % size_t(channels)], std::abs(s[i] / 32768.0));
        } else {
            const auto* s = reinterpret_cast<const float*>(map.data);
            for (size_t i = 0; i < map.size / 4; ++i)
                peak[i % size_t(channels)] = std::max(peak[i % size_t(channels)], double(std::abs(s[i])));
        }
        gst_buffer_unmap(buffer, &map);
        GstCensus& c = get();
        std::lock_guard lock(c.m_mutex);
        // Grows but does not shrink, so a mono buffer after a stereo one keeps the second
        // channel's peak.
        c.m_peaks.resize(std::max(c.m_peaks.size(), peak.size()), 0.0);
        for (size_t i = 0; i < peak.size(); ++i)
            c.m_peaks[i] = std::max(c.m_peaks[i], peak[i]);
    }

    std::mutex m_mutex;
    uint64_t m_epoch = 0;
    std::map<GObject*, Entry> m_alive;
    std::vector<double> m_peaks;
};

} // namespace tonvik::testmedia
