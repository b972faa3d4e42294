#include "platform/GstMediaEngine.h"

#include "platform/GstAudioOutput.h"
#include "platform/GstFileCheck.h"
#include "platform/GstGaplessJoin.h"
#include "platform/GstSoundFilter.h"

#include "common/FileNames.h"
#include "common/MediaKinds.h"

#include <QFile>
#include <QFileInfo>

#include <gst/audio/streamvolume.h>
#include <gst/gst.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <utility>

#include <sys/stat.h>

namespace tonvik {

namespace {

// Every wait on the pipeline has an end: some streams never finish a seek.
constexpr int kOpenLocalLimitMs = 5000;
constexpr int kOpenNetLimitMs = 10000;
constexpr GstClockTime kSeekLimit = 2 * GST_SECOND;
constexpr GstClockTime kPauseLimit = 1 * GST_SECOND;
constexpr int kSwitchLimitMs = 1000; // until a switched-to track starts
// While playing, the position is asked of the pipeline this often and runs on
// the monotonic clock in between: the sink's answer walks the bins and takes
// the sound server's lock, and the monitor asks 40 times a second.
constexpr gint64 kExactPositionEveryUs = 250 * 1000;

const char* g_soundfont = nullptr; // chosen once at init, read by fluiddec setup

} // namespace

void initGstOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gst_init(nullptr, nullptr);
        // MP3 and MP2 go to mpg123 rather than to libav's decoder of the same
        // rank (chosen first by name), so that a plain MP3 does not load the
        // whole of libav; libav still loads for what only it decodes.
        if (GstPluginFeature* f = gst_registry_lookup_feature(gst_registry_get(), "mpg123audiodec")) {
            gst_plugin_feature_set_rank(f, std::max<guint>(gst_plugin_feature_get_rank(f), GST_RANK_MARGINAL + 1));
            gst_object_unref(f);
        }
        // The DirectFB sink crashes without a display; never let autoplugging pick it.
        if (GstPluginFeature* f = gst_registry_lookup_feature(gst_registry_get(), "dfbvideosink")) {
            gst_plugin_feature_set_rank(f, GST_RANK_NONE);
            gst_object_unref(f);
        }
        // fluiddec takes the first soundfont its folder scan finds; pick the
        // better General MIDI set when it is installed.
        static const char* const kFonts[] = {
            "/usr/share/sounds/sf2/FluidR3_GM.sf2",
            "/usr/share/sounds/sf2/TimGM6mb.sf2",
        };
        for (const char* f : kFonts) {
            if (QFileInfo::exists(QString::fromLatin1(f))) {
                g_soundfont = f;
                break;
            }
        }
    });
}

namespace {

// Runs on a streaming thread: it only sets a property of the new element.
void onElementSetup(GstElement*, GstElement* element, gpointer)
{
    if (!g_soundfont)
        return;
    GstElementFactory* factory = gst_element_get_factory(element);
    if (factory && g_str_equal(GST_OBJECT_NAME(factory), "fluiddec"))
        g_object_set(element, "soundfont", g_soundfont, nullptr);
}

// playbin's "soft-volume" flag off: the level is set in our own filter.
void dropSoftVolume(GstElement* playbin)
{
    GParamSpec* spec = g_object_class_find_property(G_OBJECT_GET_CLASS(playbin), "flags");
    if (!spec || !G_IS_PARAM_SPEC_FLAGS(spec))
        return;
    const GFlagsValue* soft = g_flags_get_value_by_nick(G_PARAM_SPEC_FLAGS(spec)->flags_class, "soft-volume");
    if (!soft)
        return;
    guint flags = 0;
    g_object_get(playbin, "flags", &flags, nullptr);
    g_object_set(playbin, "flags", flags & ~soft->value, nullptr);
}

bool isAddress(const QString& s)
{
    const qsizetype colon = s.indexOf(u':');
    // "C:/..." style drive paths are not addresses; a scheme is letters first.
    if (colon < 2 || s.mid(colon, 3) != QLatin1String("://") || !s.at(0).isLetter())
        return false;
    for (int i = 1; i < colon; ++i) {
        QChar c = s.at(i);
        if (!(c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.'))
            return false;
    }
    return !s.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

// An AU file is never given a position or a rate, nor is a network stream.
bool seekable(const QString& pathOrAddress)
{
    return !isAddress(pathOrAddress) && !pathOrAddress.endsWith(QLatin1String(".au"), Qt::CaseInsensitive);
}

double seconds(gint64 t)
{
    return double(t) / double(GST_SECOND);
}

QString errorText(GstMessage* msg)
{
    GError* err = nullptr;
    gchar* dbg = nullptr;
    gst_message_parse_error(msg, &err, &dbg);
    QString text = err && err->message ? QString::fromUtf8(err->message) : QStringLiteral("Playback error");
    if (err)
        g_error_free(err);
    g_free(dbg);
    return text;
}

} // namespace

struct StreamReport {
    std::atomic<bool> fresh{false};
    std::atomic<double> volume{1};
    std::atomic<bool> muted{false};
};

namespace {

// Runs on whichever thread the sink tells of a change on (the sound server's
// for a change made in the desktop's mixer): it only reads and stores.
void onStreamLevel(GObject* playbin, GParamSpec*, gpointer data)
{
    StreamReport& r = **static_cast<std::shared_ptr<StreamReport>*>(data);
    gboolean muted = FALSE;
    g_object_get(playbin, "mute", &muted, nullptr);
    r.volume = gst_stream_volume_get_volume(GST_STREAM_VOLUME(playbin), GST_STREAM_VOLUME_FORMAT_CUBIC);
    r.muted = muted != FALSE;
    r.fresh = true;
}

void dropReport(gpointer data, GClosure*)
{
    delete static_cast<std::shared_ptr<StreamReport>*>(data);
}

void onAboutToFinish(GstElement*, gpointer data)
{
    static_cast<GstMediaEngine*>(data)->takeNext();
}

// Runs on the thread that posts: it only queues what the engine reads and
// wakes the UI thread. The bus itself queues a message only after this
// returns, so a wake for it could be answered before it is there.
GstBusSyncReply onBusMessage(GstBus*, GstMessage* msg, gpointer data)
{
    switch (GST_MESSAGE_TYPE(msg)) {
    case GST_MESSAGE_ASYNC_DONE:
    case GST_MESSAGE_ERROR:
    case GST_MESSAGE_EOS:
    case GST_MESSAGE_STREAM_START:
    case GST_MESSAGE_TAG: static_cast<GstMediaEngine*>(data)->post(msg); break;
    default: gst_message_unref(msg); break; // nothing else is read
    }
    return GST_BUS_DROP; // the handler owns a dropped message
}

} // namespace

QString mediaUri(const QString& pathOrAddress)
{
    if (pathOrAddress.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        return pathOrAddress;
    if (isAddress(pathOrAddress)) {
        const qsizetype colon = pathOrAddress.indexOf(u':');
        return pathOrAddress.left(colon).toLower() + pathOrAddress.mid(colon);
    }
    initGstOnce();
    // The name's own bytes, percent-encoded by GStreamer.
    QByteArray local = encodeFileName(pathOrAddress);
    gchar* uri = gst_filename_to_uri(local.constData(), nullptr);
    QString result = uri ? QString::fromUtf8(uri) : QString();
    g_free(uri);
    return result;
}

PanSetting panForGains(double left, double right)
{
    left = std::clamp(left, 0.0, 1.0);
    right = std::clamp(right, 0.0, 1.0);
    double top = std::max(left, right);
    if (top <= 0)
        return {0.0, 0.0};
    // The mixer's scale is cubic in amplitude; simple panning scales only the
    // far side's samples, by 1 + p for the right, 1 - p for the left.
    double weak = std::pow(std::min(left, right) / top, 3.0);
    if (left >= right)
        return {top, weak - 1.0};
    return {top, 1.0 - weak};
}

std::unique_ptr<MediaEngine> GstEngineFactory::create()
{
    auto engine = std::make_unique<GstMediaEngine>(m_sound);
    if (!engine->valid())
        return nullptr;
    return engine;
}

// The player's own sound path, every element of it in this one chain.
GstElement* GstMediaEngine::makeAudioFilter(bool ownLevel)
{
    // scaletempo keeps the pitch at other rates; audiopanorama with the
    // stream's volume gives per-channel gains without any system mixer.
    // taginject gives the sound server's stream the shown name (pulsesink
    // names the stream by the titles it sees; a file without one would be
    // "Playback Stream"). Left out where the plug-in is missing. The
    // resampler passes the sound through untouched until a join pins the caps.
    QByteArray chain = "audioconvert ! audioresample ! capsfilter name=pin ! scaletempo name=tempo ! audioconvert ! "
                       "audiopanorama name=pan method=simple";
    if (ownLevel)
        chain += " ! volume name=level";
    if (GstElementFactory* inject = gst_element_factory_find("taginject")) {
        chain += " ! taginject name=names";
        gst_object_unref(inject);
    }
    GError* err = nullptr;
    GstElement* filter = gst_parse_bin_from_description(chain.constData(), TRUE, &err);
    if (err) {
        // A missing plug-in leaves a partial bin: play without rate and pan rather than not at all.
        g_error_free(err);
        if (filter)
            gst_object_unref(gst_object_ref_sink(filter));
        return nullptr;
    }
    m_pan = gst_bin_get_by_name(GST_BIN(filter), "pan");
    m_level = gst_bin_get_by_name(GST_BIN(filter), "level");
    m_names = gst_bin_get_by_name(GST_BIN(filter), "names");
    GstElement* pin = gst_bin_get_by_name(GST_BIN(filter), "pin");
    GstElement* tempo = gst_bin_get_by_name(GST_BIN(filter), "tempo");
    m_join = std::make_unique<GstGaplessJoin>(pin, tempo, [this](double& rate) { return takeCarriedRate(rate); });
    for (GstElement* e : {pin, tempo})
        if (e)
            gst_object_unref(e);
    return filter;
}

GstMediaEngine::GstMediaEngine(GstSoundFilter* sound)
{
    initGstOnce();
    m_pipeline = gst_element_factory_make("playbin", nullptr);
    if (!m_pipeline)
        return;
    gst_object_ref_sink(m_pipeline);

    const OutputSinks sinks = makeOutputSinks();
    GstElement* audioSink = sinks.audio;
    GstElement* videoSink = sinks.video;
    // A sink that is a stream of the sound server takes the level itself.
    // Any other sink gets ours, in the filter: playbin's own soft volume
    // element is never freed with its pipeline (GStreamer 1.22), one per track.
    const bool ownLevel = !(audioSink && GST_IS_STREAM_VOLUME(audioSink));
    m_serverStream = !ownLevel;

    GstElement* filter = makeAudioFilter(ownLevel);
    if (sound) // ReplayGain and the equalizer, ahead of the engine's own chain
        filter = sound->wrap(filter);
    if (filter)
        g_object_set(m_pipeline, "audio-filter", filter, nullptr);
    if (m_level)
        dropSoftVolume(m_pipeline);

    if (audioSink)
        g_object_set(m_pipeline, "audio-sink", audioSink, nullptr);
    if (videoSink)
        g_object_set(m_pipeline, "video-sink", videoSink, nullptr);
    g_signal_connect(m_pipeline, "element-setup", G_CALLBACK(onElementSetup), nullptr);
    // playbin passes the sink's stream volume on as its own: the desktop mixer's
    // changes to the player's stream arrive here.
    m_reported = std::make_shared<StreamReport>();
    for (const char* what : {"notify::volume", "notify::mute"})
        g_signal_connect_data(m_pipeline, what, G_CALLBACK(onStreamLevel),
                              new std::shared_ptr<StreamReport>(m_reported), dropReport, GConnectFlags(0));
    m_bus = gst_element_get_bus(m_pipeline);
    gst_bus_set_sync_handler(m_bus, onBusMessage, this, nullptr);
    g_signal_connect(m_pipeline, "about-to-finish", G_CALLBACK(onAboutToFinish), this);
    m_openLimit.setSingleShot(true);
    connect(&m_openLimit, &QTimer::timeout, this, &GstMediaEngine::openLimitReached);
}

GstMediaEngine::~GstMediaEngine()
{
    if (m_pipeline) {
        // A report under way keeps its own share of the state it writes.
        g_signal_handlers_disconnect_by_func(m_pipeline, gpointer(onStreamLevel), nullptr);
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        g_signal_handlers_disconnect_by_func(m_pipeline, gpointer(onAboutToFinish), this);
    }
    if (m_bus) {
        gst_bus_set_sync_handler(m_bus, nullptr, nullptr, nullptr); // no thread runs it now
        gst_bus_set_flushing(m_bus, TRUE);
        gst_object_unref(m_bus);
    }
    dropMessages();
    for (GstElement* e : {m_pan, m_level, m_names})
        if (e)
            gst_object_unref(e);
    if (m_pipeline)
        gst_object_unref(m_pipeline);
}

void GstMediaEngine::reset()
{
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    dropMessages(); // what the old stream said is not heard
    m_rendered = false;
    m_canSeek = false;
    m_running = false;
    m_phase = Phase::Idle;
    m_openLimit.stop();
}

void GstMediaEngine::wake()
{
    if (!m_wakePending.exchange(true))
        QMetaObject::invokeMethod(this, &GstMediaEngine::deliver, Qt::QueuedConnection);
}

void GstMediaEngine::deliver()
{
    m_wakePending = false;
    drainBus();
    // A slot may open or stop again, which drops what is still to be said.
    if (std::exchange(m_openedPending, false))
        emit opened(duration());
    if (!m_failedPending.isEmpty())
        emit failed(std::exchange(m_failedPending, QString()));
    if (!m_errorPending.isEmpty())
        emit error(std::exchange(m_errorPending, QString()));
    // Each take is told before the start of what it took; a switch's take
    // is the open the player asked for.
    while (m_phase != Phase::Switching) {
        const std::optional<QString> taken = m_chain.tellTaken();
        if (!taken)
            break;
        emit nextTaken(*taken);
    }
    while (m_startsPending > 0) { // an open in a slot drops the rest
        --m_startsPending;
        emit nextStarted();
    }
    if (!m_nextFailedPending.isEmpty())
        emit nextFailed(std::exchange(m_nextFailedPending, QString()));
    if (std::exchange(m_endedPending, false))
        emit ended();
}

void GstMediaEngine::setNext(const QString& pathOrAddress)
{
    // A switch's own plan is the track asked for; what follows it is planned
    // once it has started.
    if (m_phase == Phase::Switching)
        return;
    m_chain.plan(pathOrAddress, pathOrAddress.isEmpty() ? QByteArray() : mediaUri(pathOrAddress).toUtf8());
}

bool GstMediaEngine::playable(const QString& path) const
{
    return isAddress(path) || GstFileCheck::playable(path);
}

bool GstMediaEngine::takeCarriedRate(double& rate)
{
    if (!m_carryRate.exchange(false))
        return false;
    rate = m_streamRate;
    return true;
}

void GstMediaEngine::forgetNext()
{
    m_chain.forget();
}

// On a streaming thread: only the chain, playbin's uri (read for its next
// group) and atomics. The file is looked for here, at the one moment the plan
// must be right: one gone since is not switched to, and the end of the stream
// goes the normal way past it.
void GstMediaEngine::takeNext()
{
    const auto there = [](const QString& path) {
        struct stat st;
        return isAddress(path) || ::stat(encodeFileName(path).constData(), &st) == 0;
    };
    const std::optional<GaplessChain::Taken> next = m_chain.take(there);
    if (!next)
        return;
    g_object_set(m_pipeline, "uri", next->uri.constData(), nullptr);
    // A user's track change plays the track at its own format and rate, as
    // an open does.
    const bool own = m_ownFormat.exchange(false);
    if (m_join && !own)
        m_join->holdFormat();
    m_carryRate = !own && seekable(next->path);
    wake(); // the player plans what follows it
}

void GstMediaEngine::startStream(const QString& pathOrAddress)
{
    const bool address = isAddress(pathOrAddress);
    m_canSeek = seekable(pathOrAddress);
    m_address = address;
    m_streamTitle.clear();
    m_station.clear();
    m_streamTitleFresh = false;
    struct stat st;
    m_bytes = !address && ::stat(encodeFileName(pathOrAddress).constData(), &st) == 0 ? qint64(st.st_size) : 0;
    m_finished = m_eos = false;
    m_duration = -1;
    m_lastPos = 0;
    m_anchorAt = 0;
    m_bitrate = 0;
    m_nominalBitrate = false;
    m_lastError.clear();
}

void GstMediaEngine::adoptNext(const QString& pathOrAddress)
{
    m_uri = mediaUri(pathOrAddress);
    startStream(pathOrAddress);
    m_fresh = false;
    // The switch loses the rate (GStreamer 1.22) and may renegotiate the sink:
    // both are given again.
    m_levelsSet = false;
    setLevels(m_levelL, m_levelR, m_muted);
    if (!m_canSeek)
        m_rate = 1.0; // an AU file is never given a rate: it took none
    m_streamRate = m_rate;
    ++m_startsPending;
}

void GstMediaEngine::failLater(const QString& why)
{
    m_lastError = why;
    reset();
    m_failedPending = why;
    wake();
}

void GstMediaEngine::openLimitReached()
{
    drainBus(); // what the bus holds comes first
    if (m_phase == Phase::Opening)
        failLater(m_limitText);
    else if (m_phase == Phase::Switching)
        beginOpen(m_switchPath); // the stream did not end on the seek
    deliver();
}

void GstMediaEngine::settleOpen()
{
    m_openLimit.stop();
    gint audio = 0, video = 0;
    g_object_get(m_pipeline, "n-audio", &audio, "n-video", &video, nullptr);
    if (audio == 0 && video == 0) {
        failLater(QStringLiteral("No sound or picture in the file"));
        return;
    }
    m_rendered = true;
    m_phase = Phase::Open;
    m_openedPending = true;
    wake();
}

void GstMediaEngine::setShownName(const QString& name)
{
    if (!m_names)
        return;
    // taginject reads a structure's fields: serialised by GStreamer, so any
    // quote or backslash in a name stays text.
    GstStructure* s = gst_structure_new_empty("taglist");
    if (!name.isEmpty())
        gst_structure_set(s, GST_TAG_TITLE, G_TYPE_STRING, name.toUtf8().constData(), nullptr);
    gchar* text = gst_structure_to_string(s);
    gst_structure_free(s);
    QByteArray fields(text);
    g_free(text);
    const qsizetype comma = fields.indexOf(',');
    fields = comma < 0 ? QByteArray() : fields.mid(comma + 1).trimmed();
    if (fields.endsWith(';'))
        fields.chop(1);
    g_object_set(m_names, "tags", fields.isEmpty() ? nullptr : fields.constData(), nullptr);
}

void GstMediaEngine::open(const QString& pathOrAddress)
{
    m_openedPending = m_endedPending = false;
    m_startsPending = 0;
    m_nextFailedPending.clear();
    m_failedPending.clear();
    m_errorPending.clear();
    if (!m_pipeline) {
        failLater(QStringLiteral("No media engine"));
        return;
    }
    if (m_closing || sounding()) {
        if (!m_closing)
            m_switchable = canGoOn();
        forgetNext();
        m_openAfterFade = pathOrAddress;
        if (!m_closing)
            fadeToClose();
        return;
    }
    beginOpen(pathOrAddress);
}

void GstMediaEngine::beginOpen(const QString& pathOrAddress)
{
    reset();
    if (m_join)
        m_join->restart();
    m_ownFormat = false;
    m_silentUntilPlay = false;
    m_held = false;
    if (fades() && (m_fade.running() || m_fade.gain() < 1))
        m_fade.setNow(1);

    forgetNext();
    m_nextBroke = false;
    const bool address = isAddress(pathOrAddress);
    m_uri = mediaUri(pathOrAddress);
    if (m_uri.isEmpty()) {
        failLater(QStringLiteral("Invalid file name"));
        return;
    }
    startStream(pathOrAddress);
    m_fresh = true;
    m_rate = 1.0;
    m_streamRate = 1.0;
    m_running = false;

    g_object_set(m_pipeline, "uri", m_uri.toUtf8().constData(), nullptr);
    m_levelsSet = false; // a new stream takes the levels afresh
    setLevels(m_levelL, m_levelR, m_muted);

    m_phase = Phase::Opening;
    GstStateChangeReturn ret = gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
    if (ret == GST_STATE_CHANGE_NO_PREROLL || ret == GST_STATE_CHANGE_SUCCESS) {
        // A live stream: nothing to preroll, it counts as open.
        m_rendered = true;
        m_phase = Phase::Open;
        m_openedPending = true;
        wake();
        return;
    }
    // A failed state change has already posted its reason: the bus is read
    // first, and only an open that says nothing gets this text.
    const bool failedNow = ret == GST_STATE_CHANGE_FAILURE;
    m_limitText = failedNow ? QStringLiteral("Cannot open the file") : QStringLiteral("Timed out opening the file");
    m_openLimit.start(failedNow ? 0 : address ? kOpenNetLimitMs : kOpenLocalLimitMs);
}

void GstMediaEngine::handle(GstMessage* msg)
{
    switch (GST_MESSAGE_TYPE(msg)) {
    case GST_MESSAGE_ASYNC_DONE:
        if (m_phase == Phase::Opening)
            settleOpen();
        break;
    case GST_MESSAGE_STREAM_START:
        if (m_phase == Phase::Switching) {
            if (m_chain.started())
                switched();
            break;
        }
        if (m_phase != Phase::Open)
            break;
        if (const std::optional<QString> path = m_chain.started())
            adoptNext(*path);
        break;
    case GST_MESSAGE_EOS:
        if (m_phase == Phase::Switching) {
            beginOpen(m_switchPath); // playbin did not take the next
            break;
        }
        if (m_phase != Phase::Open)
            break;
        m_eos = m_finished = true;
        m_endedPending = true;
        break;
    case GST_MESSAGE_ERROR:
        if (m_phase == Phase::Opening || m_phase == Phase::Switching) {
            failLater(errorText(msg));
            break;
        }
        if (m_phase != Phase::Open)
            break;
        if (m_nextBroke)
            break; // playbin tells a next's failure more than once
        if (m_chain.switching()) {
            // The next stream failed before a sound of it, and playbin ends
            // the current one with it (1.22): the player opens it again.
            queryPosition();
            m_running = false;
            m_chain.forget();
            m_nextBroke = true;
            m_nextFailedPending = errorText(msg);
            break;
        }
        m_lastError = errorText(msg);
        m_errorPending = m_lastError;
        m_finished = true;
        break;
    case GST_MESSAGE_TAG: {
        GstTagList* tags = nullptr;
        gst_message_parse_tag(msg, &tags);
        guint rate = 0;
        if (gst_tag_list_get_uint(tags, GST_TAG_NOMINAL_BITRATE, &rate) && rate > 0) {
            m_bitrate = rate;
            m_nominalBitrate = true;
        } else if (!m_nominalBitrate && gst_tag_list_get_uint(tags, GST_TAG_BITRATE, &rate) && rate > 0) {
            m_bitrate = rate;
        }
        if (m_address)
            takeStreamTags(tags);
        gst_tag_list_unref(tags);
        break;
    }
    default: break;
    }
}

// A radio tells its song as the stream's title (ICY StreamTitle) and its own
// name as the organization (icy-name); each comes again and again.
void GstMediaEngine::takeStreamTags(const GstTagList* tags)
{
    auto text = [tags](const char* tag, QString& into) {
        gchar* s = nullptr;
        if (!gst_tag_list_get_string(tags, tag, &s) || !s)
            return false;
        const QString t = QString::fromUtf8(s).simplified();
        g_free(s);
        if (t == into)
            return false;
        into = t;
        return true;
    };
    const bool title = text(GST_TAG_TITLE, m_streamTitle);
    const bool station = text(GST_TAG_ORGANIZATION, m_station);
    m_streamTitleFresh = m_streamTitleFresh || title || station;
}

bool GstMediaEngine::takeStreamTitle(QString& title, QString& station)
{
    drainBus();
    if (!std::exchange(m_streamTitleFresh, false))
        return false;
    title = m_streamTitle;
    station = m_station;
    return true;
}

void GstMediaEngine::post(GstMessage* msg)
{
    {
        const std::lock_guard<std::mutex> lock(m_messagesLock);
        m_messages.push_back(msg);
    }
    wake();
}

void GstMediaEngine::drainBus()
{
    for (;;) {
        GstMessage* msg = nullptr;
        {
            const std::lock_guard<std::mutex> lock(m_messagesLock);
            if (m_messages.empty())
                return;
            msg = m_messages.front();
            m_messages.pop_front();
        }
        handle(msg); // may reset, which drops the rest
        gst_message_unref(msg);
    }
}

void GstMediaEngine::dropMessages()
{
    std::deque<GstMessage*> old;
    {
        const std::lock_guard<std::mutex> lock(m_messagesLock);
        old.swap(m_messages);
    }
    for (GstMessage* msg : old)
        gst_message_unref(msg);
}

double GstMediaEngine::runningPosition()
{
    const gint64 now = g_get_monotonic_time();
    if (m_running && m_anchorAt != 0 && now - m_anchorAt < kExactPositionEveryUs)
        return m_anchorPos + double(now - m_anchorAt) / 1e6 * m_rate;
    const double pos = queryPosition();
    m_anchorPos = pos;
    m_anchorAt = m_running ? now : 0;
    return pos;
}

double GstMediaEngine::queryPosition()
{
    gint64 pos = 0;
    if (m_rendered && gst_element_query_position(m_pipeline, GST_FORMAT_TIME, &pos) && pos >= 0)
        m_lastPos = seconds(pos);
    return m_lastPos;
}

double GstMediaEngine::duration()
{
    if (!m_rendered)
        return 0;
    if (m_duration >= 0)
        return m_duration;
    drainBus();
    gint64 len = 0;
    if (gst_element_query_duration(m_pipeline, GST_FORMAT_TIME, &len) && len > 0) {
        m_duration = seconds(len);
    } else if (!m_canSeek && m_bytes == 0) {
        m_duration = 0; // an address: live or of unknown length
    } else {
        if (m_bitrate == 0) {
            GstTagList* tags = nullptr;
            g_signal_emit_by_name(m_pipeline, "get-audio-tags", 0, &tags);
            if (tags) {
                guint rate = 0;
                if ((gst_tag_list_get_uint(tags, GST_TAG_NOMINAL_BITRATE, &rate) && rate > 0) ||
                    (gst_tag_list_get_uint(tags, GST_TAG_BITRATE, &rate) && rate > 0))
                    m_bitrate = rate;
                gst_tag_list_unref(tags);
            }
        }
        m_duration = (m_bitrate > 0 && m_bytes > 0) ? double(m_bytes) * 8.0 / double(m_bitrate) : 0.0;
    }
    return m_duration;
}

double GstMediaEngine::position()
{
    drainBus();
    if (!m_rendered)
        return 0;
    double len = duration();
    if (m_finished && len > 0)
        return len;
    double pos = std::max(0.0, runningPosition());
    // Only the end of the stream reaches the length: an estimated one (a VBR
    // MP3 without a Xing header) can be far short of the sound still to come.
    if (len > 0 && pos >= len)
        pos = std::nextafter(len, 0.0);
    return pos;
}

bool GstMediaEngine::seekTo(double seconds, double rate)
{
    double len = duration();
    seconds = std::max(0.0, seconds);
    if (len > 0)
        seconds = std::min(seconds, len);
    gint64 t = gint64(std::llround(seconds * double(GST_SECOND)));
    if (!gst_element_seek(m_pipeline, rate, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                          GST_SEEK_TYPE_SET, t, GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE))
        return false;
    gst_element_get_state(m_pipeline, nullptr, nullptr, kSeekLimit);
    m_lastPos = seconds;
    m_anchorAt = 0;
    m_finished = m_eos = false;
    m_fresh = false;
    return true;
}

void GstMediaEngine::setPosition(double seconds)
{
    if (!m_rendered || !m_canSeek)
        return;
    drainBus();
    // Right after open the stream already stands at 0.
    if (m_fresh && seconds <= 0)
        return;
    seekTo(seconds, m_rate);
}

void GstMediaEngine::setRate(double rate)
{
    if (!m_rendered || !m_canSeek || !(rate > 0))
        return;
    rate = std::clamp(rate, 0.5, 1.5);
    if (std::abs(rate - m_rate) < 1e-6)
        return;
    drainBus();
    double at = m_finished ? duration() : std::max(0.0, queryPosition());
    if (seekTo(at, rate))
        m_rate = rate;
    m_streamRate = m_rate;
}

void GstMediaEngine::play()
{
    if (!m_rendered)
        return;
    if (std::exchange(m_silentUntilPlay, false)) { // a switch's track: it runs already
        m_fresh = false;
        m_running = true;
        m_anchorAt = 0;
        m_fade.setNow(1);
        return;
    }
    const bool fadeIn = fades() && (m_held || m_fade.running() || m_fade.gain() < 1);
    const bool wasHeld = std::exchange(m_held, false);
    // The server takes the silent level before the stream runs again.
    if (fades() && wasHeld)
        m_fade.setNow(0);
    const double heldAt = queryPosition();
    gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
    m_fresh = false;
    m_running = true;
    m_anchorAt = 0;
    if (!fadeIn)
        return;
    if (!wasHeld) {
        m_fade.rampTo(1);
        return;
    }
    // The server starts the stream some time after the uncork (tens of ms on
    // a busy machine): the ramp waits until the sound's clock moves.
    m_fade.rampTo(1, {}, [this, heldAt] {
        gint64 pos = 0;
        return gst_element_query_position(m_pipeline, GST_FORMAT_TIME, &pos) && seconds(pos) > heldAt + 0.002;
    });
}

void GstMediaEngine::pause()
{
    if (!m_rendered)
        return;
    m_silentUntilPlay = false; // silent already: the pause holds it at once
    if (sounding() && m_running) {
        // The sound goes on for the fade; the position is asked meanwhile.
        m_running = false;
        m_fade.rampTo(0, [this] { holdPaused(); });
        return;
    }
    if (!m_running && m_fade.running())
        return; // a pause's fade is under way
    holdPaused();
}

void GstMediaEngine::holdPaused()
{
    queryPosition();
    m_running = false;
    gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
    gst_element_get_state(m_pipeline, nullptr, nullptr, kPauseLimit);
    if (!fades())
        return;
    // Held, the stream is silent at any level: the desktop's mixer shows the
    // player's own level again.
    m_held = true;
    m_fade.setNow(1);
}

bool GstMediaEngine::sounding() const
{
    return fades() && m_rendered && !m_eos && !m_muted && (m_running || m_fade.running());
}

void GstMediaEngine::fadeToClose()
{
    queryPosition();
    m_closing = true;
    m_phase = Phase::Idle; // what the bus says of the old stream is not heard
    m_rendered = false;
    m_running = false;
    m_openLimit.stop();
    // A switch in the stream flushes the server's sound: no wait for it.
    m_fade.rampTo(
        0, [this] { closeFaded(); }, {}, [this] { return m_switchable && m_openAfterFade; });
}

void GstMediaEngine::closeFaded()
{
    m_closing = false;
    m_held = false;
    if (m_openAfterFade && std::exchange(m_switchable, false) && switchTo(*m_openAfterFade)) {
        m_openAfterFade.reset();
        return;
    }
    reset();
    m_fade.setNow(1);
    if (m_openAfterFade) {
        const QString path = *std::exchange(m_openAfterFade, std::nullopt);
        beginOpen(path);
    }
}

// A local stream that playbin has not been given its gapless next can go on
// to another track in the same stream. Pictures are kept out both ways:
// playbin 1.22 stops when they come in at a switch.
bool GstMediaEngine::canGoOn() const
{
    if (!m_canSeek || m_phase != Phase::Open || m_chain.switching() || m_eos)
        return false;
    gint video = 0;
    g_object_get(m_pipeline, "n-video", &video, nullptr);
    return video == 0;
}

// The faded stream is ended where it stands by a seek to there: playbin then
// asks for its next, as at a gapless join, and the new track comes into the
// running sink. Anything else (no end, no start) falls back to a full open.
bool GstMediaEngine::switchTo(const QString& pathOrAddress)
{
    if (isAddress(pathOrAddress) || !soundOnlyKind(pathOrAddress) || mediaUri(pathOrAddress).isEmpty())
        return false;
    gint64 at = 0;
    if (!gst_element_query_position(m_pipeline, GST_FORMAT_TIME, &at) || at < 0)
        return false;
    setNext(pathOrAddress);
    if (m_join)
        m_join->restart();
    m_ownFormat = true;
    m_streamRate = 1.0; // a new track starts at the normal rate
    m_switchPath = pathOrAddress;
    m_phase = Phase::Switching;
    if (!gst_element_seek(m_pipeline, 1.0, GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH, GST_SEEK_TYPE_SET, at,
                          GST_SEEK_TYPE_SET, at)) {
        forgetNext();
        m_ownFormat = false;
        m_phase = Phase::Idle;
        return false;
    }
    // The flush dropped what the server held of the faded track. The new one
    // runs at the fade's level 0 until the player's play: a seek or rate it
    // asks first is all that is heard, as after an open.
    m_silentUntilPlay = true;
    m_openLimit.start(kSwitchLimitMs);
    return true;
}

// The switched-to track has started: it counts as opened, and runs silent
// until the player's play.
void GstMediaEngine::switched()
{
    const QString path = std::exchange(m_switchPath, QString());
    m_chain.forget(); // the track counts as opened: its next is planned afresh
    m_openLimit.stop();
    m_uri = mediaUri(path);
    startStream(path);
    m_fresh = true;
    m_rate = 1.0;
    m_levelsSet = false;
    setLevels(m_levelL, m_levelR, m_muted);
    m_rendered = true;
    m_running = true;
    m_phase = Phase::Open;
    m_openedPending = true;
}

void GstMediaEngine::stop()
{
    m_openedPending = m_endedPending = false;
    m_startsPending = 0;
    m_nextFailedPending.clear();
    m_failedPending.clear();
    m_errorPending.clear();
    m_openAfterFade.reset();
    if (!m_pipeline || m_closing || (m_phase == Phase::Idle && !m_rendered))
        return;               // a fade to the close goes on
    m_switchable = canGoOn(); // for an open that comes during the fade
    m_silentUntilPlay = false;
    forgetNext();
    if (sounding()) {
        fadeToClose();
        return;
    }
    if (m_rendered)
        queryPosition();
    reset(); // READY ends the sound, closes the file and drops an open under way
    m_held = false;
    if (fades())
        m_fade.setNow(1);
}

void GstMediaEngine::setLevels(double left, double right, bool muted)
{
    if (m_levelsSet && left == m_levelL && right == m_levelR && muted == m_muted)
        return; // every change is a request to the sound server
    m_levelL = left;
    m_levelR = right;
    m_muted = muted;
    if (!m_pipeline)
        return;
    m_levelsSet = true;
    sendLevels();
}

void GstMediaEngine::sendLevels()
{
    const PanSetting s = panForGains(m_levelL, m_levelR);
    if (m_level) {
        const double linear =
            gst_stream_volume_convert_volume(GST_STREAM_VOLUME_FORMAT_CUBIC, GST_STREAM_VOLUME_FORMAT_LINEAR, s.volume);
        g_object_set(m_level, "volume", linear, "mute", gboolean(m_muted), nullptr);
    } else {
        sendStreamVolume();
        g_object_set(m_pipeline, "mute", gboolean(m_muted), nullptr);
    }
    if (m_pan)
        g_object_set(m_pan, "panorama", gfloat(s.panorama), nullptr);
}

// The level times the fade's gain, taken as amplitude: the mixer's scale is
// its cube root.
void GstMediaEngine::sendStreamVolume()
{
    if (!fades())
        return;
    const double volume = panForGains(m_levelL, m_levelR).volume * std::cbrt(m_fade.gain());
    m_sent[m_sentNext] = {volume, g_get_monotonic_time()};
    m_sentNext = (m_sentNext + 1) % int(std::size(m_sent));
    gst_stream_volume_set_volume(GST_STREAM_VOLUME(m_pipeline), GST_STREAM_VOLUME_FORMAT_CUBIC, volume);
}

// The sink tells of our own changes too, late and in any order while a fade
// sends a new level five times a second.
bool GstMediaEngine::setByUs(double volume)
{
    constexpr double kSame = 2e-4;         // the server keeps volumes in 1/65536 steps
    constexpr gint64 kEchoLimit = 3000000; // microseconds
    const gint64 now = g_get_monotonic_time();
    for (const Sent& s : m_sent)
        if (s.at > 0 && now - s.at < kEchoLimit && std::abs(s.volume - volume) < kSame)
            return true;
    return false;
}

bool GstMediaEngine::takeOutsideLevel(double& level, bool& muted)
{
    if (!m_reported || !m_reported->fresh.exchange(false))
        return false;
    const double v = m_reported->volume;
    const bool m = m_reported->muted;
    const double ours = panForGains(m_levelL, m_levelR).volume;
    if (m == m_muted && (std::abs(v - ours) < 2e-4 || setByUs(v)))
        return false;
    level = v;
    muted = m;
    return true;
}

bool GstMediaEngine::finished()
{
    drainBus();
    return m_finished;
}

} // namespace tonvik
