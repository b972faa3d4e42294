/*
 * Raises the sound server's sink for the player and later puts it back, waiting on libpulse's
 * asynchronous calls. raise and restore each open a PulseSession of their own, whose waits pump a
 * private main loop while callbacks copy the answers into the caller's locals. raise finds the
 * sink, keeps its old volume and mute, changes it and reads the result back into m_set. restore
 * writes the old values only while the sink still matches m_set.
 */
#include "platform/PulseSinkGuard.h"

#include <QByteArray>
#include <QDeadlineTimer>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>

#include <unistd.h>

#include <cmath>

namespace tonvik {

namespace {

// The whole of one raise or restore: the clock tick waits for it.
constexpr int kLimitMs = 2000;

// One short connection to the sound server; every wait ends at the deadline.
class PulseSession {
public:
    // The context only gets from connecting to ready while step pumps the loop. On an early return
    // m_ready stays false, and the destructor still frees what was made.
    PulseSession() : m_deadline(kLimitMs)
    {
        m_loop = pa_mainloop_new();
        m_context = pa_context_new(pa_mainloop_get_api(m_loop), "Tonvik Pro");
        if (!m_context || pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        for (;;) {
            const pa_context_state_t s = pa_context_get_state(m_context);
            if (s == PA_CONTEXT_READY) {
                m_ready = true;
                return;
            }
            if (!PA_CONTEXT_IS_GOOD(s) || !step())
                return;
        }
    }
    ~PulseSession()
    {
        if (m_context) {
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        pa_mainloop_free(m_loop);
    }
    PulseSession(const PulseSession&) = delete;
    PulseSession& operator=(const PulseSession&) = delete;

    bool ready() const { return m_ready; }
    pa_context* context() const { return m_context; }

    // Runs an operation to its end; false when it failed or time ran out.
    bool wait(pa_operation* op)
    {
        if (!op)
            return false;
        while (pa_operation_get_state(op) == PA_OPERATION_RUNNING) {
            if (!step()) {
                // The callback's target is a local of the caller, gone once that returns;
                // cancelling keeps a late answer from writing there.
                pa_operation_cancel(op);
                break;
            }
        }
        const bool done = pa_operation_get_state(op) == PA_OPERATION_DONE;
        pa_operation_unref(op);
        return done;
    }

private:
    bool step()
    {
        // prepare takes microseconds, so 2000 ms left becomes 2000000, which fits an int. Past the
        // deadline nothing more is dispatched.
        const qint64 left = m_deadline.remainingTime();
        if (left <= 0)
            return false;
        return pa_mainloop_prepare(m_loop, int(left * 1000)) >= 0 && pa_mainloop_poll(m_loop) >= 0 &&
               pa_mainloop_dispatch(m_loop) >= 0;
    }

    QDeadlineTimer m_deadline;
    pa_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    bool m_ready = false;
};

struct Sink {
    bool found = false;
    QByteArray name;
    bool muted = false;
    pa_cvolume volume{};
};

// libpulse lends i only for the length of the call, hence the copies. The closing call of a list
// has eol set and no entry.
void takeSink(pa_context*, const pa_sink_info* i, int eol, void* data)
{
    auto* s = static_cast<Sink*>(data);
    if (eol || !i || s->found)
        return;
    s->found = true;
    s->name = i->name;
    s->muted = i->mute != 0;
    s->volume = i->volume;
}

// The sink our own stream plays to, by its index; PA_INVALID_INDEX when none.
void takeOwnStream(pa_context*, const pa_sink_input_info* i, int eol, void* data)
{
    auto* sink = static_cast<uint32_t*>(data);
    if (eol || !i || *sink != PA_INVALID_INDEX)
        return;
    // The stream is matched by process ID, and the first match wins because the sink is then no
    // longer PA_INVALID_INDEX.
    const char* pid = pa_proplist_gets(i->proplist, PA_PROP_APPLICATION_PROCESS_ID);
    if (pid && QByteArray(pid) == QByteArray::number(qint64(::getpid())))
        *sink = i->sink;
}

void takeDefaultSink(pa_context*, const pa_server_info* i, void* data)
{
    if (i && i->default_sink_name)
        *static_cast<QByteArray*>(data) = i->default_sink_name;
}

// The success flag is dropped; raise reads the sink back instead.
void noAnswer(pa_context*, int, void*) {}

Sink sinkNamed(PulseSession& s, const QByteArray& name)
{
    Sink sink;
    s.wait(pa_context_get_sink_info_by_name(s.context(), name.constData(), takeSink, &sink));
    return sink;
}

// The sink the player is heard on.
Sink playerSink(PulseSession& s)
{
    Sink sink;
    uint32_t own = PA_INVALID_INDEX;
    s.wait(pa_context_get_sink_input_info_list(s.context(), takeOwnStream, &own));
    if (own != PA_INVALID_INDEX)
        s.wait(pa_context_get_sink_info_by_index(s.context(), own, takeSink, &sink));
    if (sink.found)
        return sink;
    QByteArray name;
    s.wait(pa_context_get_server_info(s.context(), takeDefaultSink, &name));
    return name.isEmpty() ? Sink() : sinkNamed(s, name);
}

void setSink(PulseSession& s, const QByteArray& name, bool muted, const pa_cvolume& volume)
{
    // Volume goes before mute, so a raise does not unmute at the old level.
    s.wait(pa_context_set_sink_volume_by_name(s.context(), name.constData(), &volume, noAnswer, nullptr));
    s.wait(pa_context_set_sink_mute_by_name(s.context(), name.constData(), muted ? 1 : 0, noAnswer, nullptr));
}

pa_volume_t volumeOf(double part)
{
    // PA_VOLUME_NORM is 65536: 0.5 gives 32768, and 2.0 is cut to 1.5, giving 98304.
    return pa_volume_t(std::lround(qBound(0.0, part, 1.5) * PA_VOLUME_NORM));
}

} // namespace

bool PulseSinkGuard::raise(double below, double floor)
{
    PulseSession s;
    if (!s.ready())
        return false;
    const Sink sink = playerSink(s);
    if (!sink.found || (!sink.muted && pa_cvolume_max(&sink.volume) >= volumeOf(below)))
        return false;
    pa_cvolume up = sink.volume;
    // With floor 0.5, a muted sink at 0.8 is only unmuted, while one at 0.1 gets 32768 on every
    // channel, which evens out its balance.
    if (pa_cvolume_max(&up) < volumeOf(floor))
        pa_cvolume_set(&up, sink.volume.channels, volumeOf(floor));
    setSink(s, sink.name, false, up);
    // Raised twice in one alarm: what goes back is what the desktop had first.
    if (m_sink != QString::fromUtf8(sink.name)) {
        m_before = sink.volume;
        m_mutedBefore = sink.muted;
    }
    m_sink = QString::fromUtf8(sink.name);
    // What the server holds now, so restore can tell a later change of the user's.
    const Sink now = sinkNamed(s, sink.name);
    m_set = now.found ? now.volume : up;
    return true;
}

void PulseSinkGuard::restore()
{
    if (m_sink.isEmpty())
        return;
    const QByteArray name = m_sink.toUtf8();
    // Cleared before the server is asked, so one raise gets at most one restore attempt.
    m_sink.clear();
    PulseSession s;
    if (!s.ready())
        return;
    const Sink sink = sinkNamed(s, name);
    // raise asked for an unmuted sink, so a mute found now counts as a change, like a volume other
    // than m_set.
    if (!sink.found || sink.muted || !pa_cvolume_equal(&sink.volume, &m_set))
        return; // changed since: the level is the user's now
    setSink(s, name, m_mutedBefore, m_before);
}

} // namespace tonvik
