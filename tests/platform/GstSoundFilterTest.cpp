// The sound filter in a real pipeline, played as fast as it goes into an
// appsink: its gains as measured on the output, retuned while it runs.
#include "platform/GstMediaEngine.h"
#include "platform/GstSoundFilter.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tonvik;

namespace {

constexpr int kRate = 44100;
// level() measures a single buffer without a window, so the tone has to fit it exactly: 100 cycles
// at 1 kHz, 10 at 100 Hz. A cut cycle would smear into the result.
constexpr int kBuffer = 4410; // 0.1 s: a whole number of cycles of 1 kHz and 100 Hz

// A 1 kHz sine at -20 dBFS, optionally tagged, through a filter, into an appsink.
class Rig {
public:
    explicit Rig(GstSoundFilter& filter, const char* tags = nullptr) : Rig(filter, tone(tags)) {}
    Rig(GstSoundFilter& filter, const QByteArray& head)
    {
        initGstOnce();
        m_pipeline = gst_pipeline_new(nullptr);
        // TRUE gives the bin ghost pads for the open ends of the description, so it can be linked
        // below like a single element.
        GstElement* src = gst_parse_bin_from_description(head.constData(), TRUE, nullptr);
        m_sink = gst_element_factory_make("appsink", nullptr);
        GstCaps* caps = gst_caps_from_string("audio/x-raw,format=F32LE,channels=1,rate=44100");
        // The source is S16LE and this end takes F32LE, so the conversion has to happen inside the
        // wrapped filter, and pull() may read the bytes as floats. Without sync the sink doesn't
        // wait for the clock; the limit of two buffers blocks the source instead, so an endless
        // tone can't run far ahead of a settings change.
        g_object_set(m_sink, "caps", caps, "sync", FALSE, "max-buffers", 2u, nullptr);
        gst_caps_unref(caps);
        GstElement* sound = filter.wrap(nullptr);
        gst_bin_add_many(GST_BIN(m_pipeline), src, sound, m_sink, nullptr);
        EXPECT_TRUE(gst_element_link_many(src, sound, m_sink, nullptr));
        play();
    }
    ~Rig()
    {
        // Elements must be in NULL before their last reference goes. This also stops the streaming
        // thread, which may be blocked on the full appsink.
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
    }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    // The source: a 1 kHz tone at -20 dBFS, `buffers` long (0: without end).
    static QByteArray tone(const char* tags, int buffers = 0)
    {
        QByteArray t =
            "audiotestsrc wave=sine freq=1000 volume=0.1 num-buffers=" + QByteArray::number(buffers ? buffers : -1) +
            " samplesperbuffer=" + QByteArray::number(kBuffer) +
            " ! capsfilter caps=audio/x-raw,format=S16LE,channels=1,rate=44100";
        if (tags)
            t += QByteArray(" ! taginject tags=\"") + tags + '"';
        return t;
    }

    void play() { gst_element_set_state(m_pipeline, GST_STATE_PLAYING); }
    void pause()
    {
        gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
        gst_element_get_state(m_pipeline, nullptr, nullptr, 2 * GST_SECOND);
    }

    // The tone's level in dBFS, past what was queued before the last change.
    double level(double hz = 1000, int skip = 3)
    {
        std::vector<float> s;
        for (int i = 0; i <= skip; ++i)
            s = pull();
        if (s.empty())
            return -200;
        const double k = 2 * std::cos(2 * M_PI * hz / kRate);
        double s1 = 0, s2 = 0;
        for (float v : s) {
            const double s0 = v + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        // The squared magnitude at hz. A sine of amplitude A over N samples has the magnitude A *
        // N / 2, hence the factor 2 / N below: 0.1 over 4410 samples gives 220.5, then 0.1 again,
        // then -20 dBFS. Rounding can leave the power just under zero, which must not reach the
        // root.
        const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
        return 20 * std::log10(std::max(2 * std::sqrt(std::max(power, 0.0)) / double(s.size()), 1e-10));
    }

private:
    // No sample means the stream ended or two seconds passed; both come back as an empty vector.
    // The buffer belongs to the sample, so the floats are copied out before the sample is
    // released.
    std::vector<float> pull()
    {
        GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(m_sink), 2 * GST_SECOND);
        if (!sample)
            return {};
        GstMapInfo map;
        GstBuffer* buf = gst_sample_get_buffer(sample);
        std::vector<float> out;
        if (gst_buffer_map(buf, &map, GST_MAP_READ)) {
            const auto* f = reinterpret_cast<const float*>(map.data);
            out.assign(f, f + map.size / sizeof(float));
            gst_buffer_unmap(buf, &map);
        }
        gst_sample_unref(sample);
        return out;
    }

    GstElement* m_pipeline = nullptr;
    GstElement* m_sink = nullptr;
};

SoundSettings eqAt1k(double db, bool on = true)
{
    SoundSettings s;
    s.eq.on = on;
    s.eq.bandsDb[5] = db;
    return s;
}

} // namespace

TEST(GstSoundFilter, EqualizerGoesInAndOutOfThePathWhilePlaying)
{
    GstSoundFilter filter;
    Rig rig(filter);
    const double plain = rig.level();
    EXPECT_NEAR(plain, -20, 0.3);
    filter.apply(eqAt1k(12), false);
    EXPECT_NEAR(rig.level() - plain, 12, 1) << "the 1 kHz band, its centre a little below";
    EXPECT_NEAR(rig.level(100), rig.level(100), 0.1);
    filter.apply(eqAt1k(12, false), false);
    EXPECT_NEAR(rig.level(), plain, 0.1) << "off: out of the path";
    SoundSettings lowered = eqAt1k(0);
    lowered.eq.preampDb = -6;
    filter.apply(lowered, false);
    EXPECT_NEAR(rig.level() - plain, -6, 0.2) << "the pre-amp";
    // Switched to and fro faster than buffers pass: the stream never stalls.
    for (int i = 0; i < 40; ++i)
        filter.apply(eqAt1k(6, i % 2 == 0), false);
    filter.apply(eqAt1k(6), false);
    EXPECT_NEAR(rig.level() - plain, 6, 1);
}

TEST(GstSoundFilter, ReplayGainFollowsTheTagsModeAndPreamp)
{
    GstSoundFilter filter;
    SoundSettings s;
    s.replayGain.mode = ReplayGainMode::Track;
    filter.apply(s, false);
    // An unclipped level below is the tone's -20 plus the chosen tag plus the pre-amp: -20 - 6 =
    // -26 for the track, -20 - 9 = -29 for the album.
    Rig rig(filter, "replaygain-track-gain=-6.0,replaygain-album-gain=-9.0,replaygain-track-peak=0.8,"
                    "replaygain-album-peak=0.8");
    EXPECT_NEAR(rig.level(), -26, 0.3) << "the track's tag";
    s.replayGain.mode = ReplayGainMode::Automatic;
    filter.apply(s, true);
    EXPECT_NEAR(rig.level(), -29, 0.3) << "automatic, told it is an album";
    s.replayGain.preampDb = 2;
    filter.apply(s, false);
    EXPECT_NEAR(rig.level(), -24, 0.3) << "automatic, a lone track, pre-amp added";
    s.replayGain.preampDb = 12;
    filter.apply(s, false);
    // The tag's -6 and the pre-amp's 12 ask for +6 dB, but a peak of 0.8 leaves room for 1 / 0.8,
    // about 1.94 dB, so about -18.06 is expected. Without the guard the full 6 dB give -14.
    EXPECT_NEAR(rig.level(), -20 - 20 * std::log10(0.8), 0.3) << "lowered to the tagged peak: never past full scale";
    s.replayGain.clip = ClipGuard::None;
    filter.apply(s, false);
    EXPECT_NEAR(rig.level(), -14, 0.3);
    s.replayGain.mode = ReplayGainMode::Off;
    filter.apply(s, false);
    EXPECT_NEAR(rig.level(), -20, 0.3) << "off: the file as it is";
}

TEST(GstSoundFilter, UntaggedFilesTakeTheFallbackAndAChangeWhilePausedIsHeardOnResume)
{
    GstSoundFilter filter;
    Rig rig(filter);
    const double plain = rig.level();
    rig.pause();
    SoundSettings s;
    s.replayGain.mode = ReplayGainMode::Album;
    s.replayGain.fallbackDb = -8;
    filter.apply(s, false);
    rig.play();
    EXPECT_NEAR(rig.level() - plain, -8, 0.3);
}

TEST(GstSoundFilter, ATrackWithoutTagsAfterATaggedOneWithoutAGapTakesTheFallback)
{
    GstSoundFilter filter;
    SoundSettings s;
    s.replayGain.mode = ReplayGainMode::Track;
    s.replayGain.fallbackDb = -2;
    filter.apply(s, false);
    // concat: the second stream starts without an end of the first in between.
    const QByteArray two = "concat name=c ! capsfilter caps=audio/x-raw " +
                           Rig::tone("replaygain-track-gain=-6.0", 10) + " ! c. " + Rig::tone(nullptr, 10) + " ! c.";
    Rig rig(filter, two);
    EXPECT_NEAR(rig.level(1000, 0), -26, 0.3) << "the tagged stream";
    // Buffer 0 is already taken, so skipping 12 measures buffer 13. The tagged stream fills 0 to
    // 9, which puts this well inside the second one: -20 - 2 = -22.
    EXPECT_NEAR(rig.level(1000, 12), -22, 0.3) << "the untagged one after it";
}

TEST(GstSoundFilter, TheNextTracksAutomaticChoiceIsHeardFromItsFirstSound)
{
    GstSoundFilter filter;
    SoundSettings s;
    s.replayGain.mode = ReplayGainMode::Automatic;
    filter.apply(s, false);
    const char* tags = "replaygain-track-gain=-6.0,replaygain-album-gain=-9.0";
    const QByteArray two =
        "concat name=c ! capsfilter caps=audio/x-raw " + Rig::tone(tags, 12) + " ! c. " + Rig::tone(tags, 10) + " ! c.";
    Rig rig(filter, two);
    EXPECT_NEAR(rig.level(1000, 0), -26, 0.3) << "a lone track: its own gain";
    // The first stream is 12 buffers long and the appsink holds two, so the second stream hasn't
    // reached the filter when this is called. Both streams carry the same tags, which leaves this
    // choice as the one cause of a different gain.
    filter.albumGainAtNextTrack(true);
    EXPECT_NEAR(rig.level(1000, 0), -26, 0.3) << "the track playing keeps its gain";
    EXPECT_NEAR(rig.level(1000, 12), -29, 0.3) << "the next one, of an album";
}
