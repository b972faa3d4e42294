#include "platform/GstAudioOutput.h"

#include "platform/GstMediaEngine.h"

#include <QFileInfo>

#include <gst/gst.h>

namespace tonvik {

namespace {

// With a sound server the player is one stream in the desktop's mixer, under
// its own name; without one the card's sink, with playbin's soft volume.
GstElement* makeAudioSink()
{
    if (soundServerRuns()) {
        if (GstElement* pulse = gst_element_factory_make("pulsesink", nullptr)) {
            g_object_set(pulse, "client-name", "Tonvik Pro", nullptr);
            // The desktop's mixer shows the player's icon beside its stream.
            if (GstStructure* props =
                    gst_structure_new("props", "media.role", G_TYPE_STRING, "music", "application.icon_name",
                                      G_TYPE_STRING, "io.github.tonvikpro.TonvikPro", "application.id", G_TYPE_STRING,
                                      "io.github.tonvikpro.TonvikPro", nullptr)) {
                g_object_set(pulse, "stream-properties", props, nullptr);
                gst_structure_free(props);
            }
            return pulse;
        }
    }
    return gst_element_factory_make("autoaudiosink", nullptr);
}

// The sound server is asked once: a stale socket or no server at all leaves
// the card's own sink.
bool probeSoundServer()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER") &&
        (runtime.isEmpty() || !QFileInfo::exists(runtime + QStringLiteral("/pulse/native"))))
        return false; // never start a server by connecting to none
    GstElement* sink = gst_element_factory_make("pulsesink", nullptr);
    if (!sink)
        return false;
    gst_object_ref_sink(sink);
    bool ok = gst_element_set_state(sink, GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS;
    gst_element_set_state(sink, GST_STATE_NULL);
    gst_object_unref(sink);
    return ok;
}

} // namespace

bool soundServerRuns()
{
    static const bool kRuns = [] {
        initGstOnce();
        return probeSoundServer();
    }();
    return kRuns;
}

bool engineHeadless()
{
    QByteArray v = qgetenv("TONVIK_HEADLESS");
    return !v.isEmpty() && v != "0";
}

OutputSinks makeOutputSinks()
{
    OutputSinks sinks;
    if (engineHeadless()) {
        sinks.audio = gst_element_factory_make("fakesink", nullptr);
        sinks.video = gst_element_factory_make("fakesink", nullptr);
        for (GstElement* sink : {sinks.audio, sinks.video})
            if (sink)
                g_object_set(sink, "sync", TRUE, nullptr);
    } else {
        // Video goes to playbin's own choice of sink, which opens its own window.
        sinks.audio = makeAudioSink();
    }
    return sinks;
}

} // namespace tonvik
