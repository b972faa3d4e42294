#include "platform/GstGaplessJoin.h"

#include <gst/gst.h>

#include <cmath>
#include <utility>

namespace tonvik {

namespace {

GstPadProbeReturn onTempoEvent(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    static_cast<GstGaplessJoin*>(data)->tempoEvent(info);
    return GST_PAD_PROBE_OK;
}

// On scaletempo's source pad after a switch at a carried rate. What it holds
// of the last stream comes out first, stamped at the new segment's start:
// without a time the sink plays it right after what went before. The first
// buffer with a time of its own is in step again, and the probe goes.
struct JoinedOutput {
    GstClockTime start;
    int open;
    const std::atomic<int>* opens;
};

GstPadProbeReturn onJoinedOutput(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    const auto& join = *static_cast<JoinedOutput*>(data);
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    if (GST_BUFFER_PTS(buffer) != join.start || join.open != *join.opens)
        return GST_PAD_PROBE_REMOVE;
    buffer = gst_buffer_make_writable(buffer);
    GST_BUFFER_PTS(buffer) = GST_CLOCK_TIME_NONE;
    GST_PAD_PROBE_INFO_DATA(info) = buffer;
    return GST_PAD_PROBE_OK;
}

void freeJoinedOutput(gpointer data)
{
    delete static_cast<JoinedOutput*>(data);
}

} // namespace

GstGaplessJoin::GstGaplessJoin(GstElement* pin, GstElement* tempo, std::function<bool(double&)> takeRate)
    : m_pin(pin ? GST_ELEMENT(gst_object_ref(pin)) : nullptr),
      m_tempo(tempo ? GST_ELEMENT(gst_object_ref(tempo)) : nullptr),
      m_takeRate(std::move(takeRate))
{
    if (!m_tempo)
        return;
    m_tempoSink = gst_element_get_static_pad(m_tempo, "sink");
    m_segmentProbe = gst_pad_add_probe(m_tempoSink, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, onTempoEvent, this, nullptr);
}

GstGaplessJoin::~GstGaplessJoin()
{
    if (m_tempoSink) {
        gst_pad_remove_probe(m_tempoSink, m_segmentProbe);
        gst_object_unref(m_tempoSink);
    }
    for (GstElement* e : {m_pin, m_tempo})
        if (e)
            gst_object_unref(e);
}

void GstGaplessJoin::holdFormat()
{
    if (!m_pin)
        return;
    GstPad* pad = gst_element_get_static_pad(m_pin, "src");
    if (GstCaps* now = gst_pad_get_current_caps(pad)) {
        g_object_set(m_pin, "caps", now, nullptr);
        gst_caps_unref(now);
    }
    gst_object_unref(pad);
}

void GstGaplessJoin::restart()
{
    ++m_opens;
    if (m_pin)
        g_object_set(m_pin, "caps", nullptr, nullptr);
}

// A stream that follows without a gap begins with a segment at rate 1: it is
// given the rate the last one played at, with no seek.
void GstGaplessJoin::tempoEvent(GstPadProbeInfo* info)
{
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    double rate = 1.0;
    if (GST_EVENT_TYPE(event) != GST_EVENT_SEGMENT || !m_takeRate(rate))
        return;
    const GstSegment* in = nullptr;
    gst_event_parse_segment(event, &in);
    if (std::abs(rate - 1.0) < 1e-6 || std::abs(in->rate - 1.0) > 1e-6)
        return;
    GstSegment seg;
    gst_segment_copy_into(in, &seg);
    seg.rate = rate;
    GstEvent* replaced = gst_event_new_segment(&seg);
    gst_event_set_seqnum(replaced, gst_event_get_seqnum(event));
    gst_event_unref(event);
    GST_PAD_PROBE_INFO_DATA(info) = replaced;

    GstPad* out = gst_element_get_static_pad(m_tempo, "src");
    gst_pad_add_probe(out, GST_PAD_PROBE_TYPE_BUFFER, onJoinedOutput, new JoinedOutput{seg.start, m_opens, &m_opens},
                      freeJoinedOutput);
    gst_object_unref(out);
}

} // namespace tonvik
