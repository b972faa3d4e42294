// The sound filter's cost: ten seconds of stereo sound pushed through it as
// fast as it goes, in CPU time, beside the same pipeline without it.
#include "platform/GstMediaEngine.h"
#include "platform/GstSoundFilter.h"

#include <gst/gst.h>

#include <benchmark/benchmark.h>

#include <ctime>

using namespace tonvik;

namespace {

// The values travel as benchmark arguments and are cast back in the function. NoFilter is the
// baseline; AllOff has the filter in the pipeline with nothing switched on, which shows the cost
// of its mere presence.
enum Shape { NoFilter, AllOff, EqFlat, EqBoost, ReplayGainTrack };

// Counts the CPU time of all threads of the process, which is needed because GStreamer does the
// work on its own streaming threads.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void BM_SoundFilterTenSeconds(benchmark::State& state)
{
    initGstOnce();
    GstSoundFilter filter;
    SoundSettings s;
    const auto shape = Shape(state.range(0));
    s.eq.on = shape == EqFlat || shape == EqBoost;
    if (shape == EqBoost)
        s.eq.bandsDb = {4, 3, 1, 0, -1, 0, 2, 4, 5, 6};
    if (shape == ReplayGainTrack)
        s.replayGain.mode = ReplayGainMode::Track;
    filter.apply(s, false);
    for (auto _ : state) {
        // 431 buffers of 1,024 samples at 44,100 a second make 10.008 seconds. With sync=false the
        // sink does not wait for the clock, so the sound runs through at full speed.
        GstElement* pipeline = gst_parse_launch(
            "audiotestsrc name=src num-buffers=431 samplesperbuffer=1024 wave=sine "
            "! capsfilter caps=audio/x-raw,format=S16LE,channels=2,rate=44100 ! audioconvert name=before "
            "! fakesink name=out sync=false",
            nullptr);
        if (shape != NoFilter) {
            GstElement* before = gst_bin_get_by_name(GST_BIN(pipeline), "before");
            GstElement* out = gst_bin_get_by_name(GST_BIN(pipeline), "out");
            // The direct link has to go before the filter can sit between the two. The filter
            // joins the bin before linking, as GStreamer links elements under the same parent.
            gst_element_unlink(before, out);
            GstElement* sound = filter.wrap(nullptr);
            gst_bin_add(GST_BIN(pipeline), sound);
            gst_element_link_many(before, sound, out, nullptr);
            gst_object_unref(before);
            gst_object_unref(out);
        }
        // Taken after the pipeline is built, so parsing and linking are not counted; starting it
        // is.
        const double start = cpuSeconds();
        gst_element_set_state(pipeline, GST_STATE_PLAYING);
        GstBus* bus = gst_element_get_bus(pipeline);
        // Waits at most ten seconds of real time; a timeout gives null, which is reported below
        // like an error message.
        GstMessage* m =
            gst_bus_timed_pop_filtered(bus, 10 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        state.SetIterationTime(cpuSeconds() - start);
        if (!m || GST_MESSAGE_TYPE(m) != GST_MESSAGE_EOS)
            state.SkipWithError("the pipeline did not run to its end");
        if (m)
            gst_message_unref(m);
        gst_object_unref(bus);
        // An element must be back in the NULL state before its last reference is dropped.
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
    }
}

} // namespace

// CPU time of the whole process per ten seconds of sound.
BENCHMARK(BM_SoundFilterTenSeconds)
    ->ArgName("shape")
    ->Arg(NoFilter)
    ->Arg(AllOff)
    ->Arg(EqFlat)
    ->Arg(EqBoost)
    ->Arg(ReplayGainTrack)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
