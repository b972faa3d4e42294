#pragma once

#include <atomic>
#include <functional>

typedef struct _GstElement GstElement;
typedef struct _GstPad GstPad;
typedef struct _GstPadProbeInfo GstPadProbeInfo;

namespace tonvik {

// What a stream that follows another without a gap needs of the engine's
// audio filter (GStreamer 1.22):
// - the rate the last stream played at, given to the new one's segment so
//   that scaletempo goes on at it;
// - scaletempo's first output of the new stream played straight after the
//   last stream's: it stamps that output at the segment's start although it
//   still holds the end of the last stream, and the sink answers the jump
//   with silence;
// - the sink kept at the format it opened with: a new rate or channel count
//   would make it reopen the sound server's stream (near 2 s of silence), so
//   a resampler and a caps filter bring the new stream to it. A normal open
//   lets the caps go, and a file alone plays at its own rate.
class GstGaplessJoin {
public:
    // takeRate answers, once per switch, the rate the new stream is to go on
    // at (a streaming thread asks). Either element may be null. Holds its own
    // references to both.
    GstGaplessJoin(GstElement* pin, GstElement* tempo, std::function<bool(double&)> takeRate);
    ~GstGaplessJoin();
    GstGaplessJoin(const GstGaplessJoin&) = delete;
    GstGaplessJoin& operator=(const GstGaplessJoin&) = delete;

    // Any thread, with the stream that plays now flowing: what reaches the
    // sink keeps its format through the joins to come.
    void holdFormat();
    // Before a normal open: the stream negotiates its own format, and
    // nothing of a join under way is left.
    void restart();

    // A streaming thread: an event on its way into scaletempo.
    void tempoEvent(GstPadProbeInfo* info);

private:
    GstElement* m_pin = nullptr;
    GstElement* m_tempo = nullptr;
    GstPad* m_tempoSink = nullptr;
    unsigned long m_segmentProbe = 0;
    std::function<bool(double&)> m_takeRate;
    std::atomic<int> m_opens{0}; // restarts so far: a join's probe belongs to one open
};

} // namespace tonvik
