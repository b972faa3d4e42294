/*
 * Publishes the player's state on the session bus and carries requests from the bus back to the
 * port. A change signal from the port arms a zero-length timer, whose flush compares the new state
 * with the last snapshot, sends the properties that differ and reports a position jump as a seek.
 * In the other direction, volume, rate and position wait in optionals for a second timer, while
 * the other requests reach the port at once. Both directions share the snapshot and its clock, so
 * a seek made here resets them. Announcements need a successful start(), which connects the port's
 * signal.
 */
#include "app/Mpris.h"

#include "app/MprisAdaptors.h"
#include "common/FileNames.h"
#include "common/MediaKinds.h"
#include "common/NulName.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFileInfo>
#include <QUrl>

#include <cmath>
#include <utility>

#include <unistd.h>

namespace tonvik {

namespace {

// A connection name of its own, so disconnecting it leaves the toolkit's shared session connection
// alone.
const QString kConnection = QStringLiteral("tonvik-mpris");
// Must equal the interface name in MprisPlayer's class info, or clients would not match the change
// signals to it.
const QString kPlayerIface = QStringLiteral("org.mpris.MediaPlayer2.Player");

QString statusText(MprisState::Status s)
{
    switch (s) {
    case MprisState::Status::Playing: return QStringLiteral("Playing");
    case MprisState::Status::Paused: return QStringLiteral("Paused");
    case MprisState::Status::Stopped: break;
    }
    return QStringLiteral("Stopped");
}

// MPRIS counts time in microseconds, the player in seconds: 2.5 becomes 2500000. Rounding keeps a
// binary fraction just below a whole microsecond from losing one.
qlonglong micro(double seconds)
{
    return qlonglong(std::llround(seconds * 1e6));
}

// Decides whether Metadata is sent again, so it has to cover each field that metadata() reads.
// Lengths are compared as sent, in microseconds; a length that becomes known later therefore
// counts as a change.
bool sameTrack(const MprisState& a, const MprisState& b)
{
    return a.track == b.track && a.title == b.title && a.artist == b.artist && a.album == b.album && a.url == b.url &&
           a.artUrl == b.artUrl && a.albumArtist == b.albumArtist && a.genre == b.genre &&
           a.trackNumber == b.trackNumber && micro(a.length) == micro(b.length);
}

// The Player properties that announce their changes (Position does not).
QVariantMap playerProps(const MprisState& s)
{
    const bool any = s.count > 0;
    // The keys go out as property names, so they must match the Q_PROPERTY names of MprisPlayer,
    // and the values must match what its getters return.
    return {
        {QStringLiteral("PlaybackStatus"), statusText(s.status)},
        {QStringLiteral("LoopStatus"), s.repeat ? QStringLiteral("Track") : QStringLiteral("None")},
        {QStringLiteral("Shuffle"), s.shuffle},
        {QStringLiteral("Rate"), s.rate},
        {QStringLiteral("Volume"), s.volume},
        {QStringLiteral("CanGoNext"), any},
        {QStringLiteral("CanGoPrevious"), any},
        {QStringLiteral("CanPlay"), any},
        {QStringLiteral("CanPause"), any},
        {QStringLiteral("CanSeek"), s.canSeek()},
    };
}

} // namespace

// The bus connection stays an invalid placeholder until start(). Both adaptors are children of
// this object, which is how ExportAdaptors finds them and how they get deleted.
Mpris::Mpris(MprisPort& port, QObject* parent)
    : QObject(parent), m_port(port), m_player(new MprisPlayer(this)), m_bus(QString())
{
    new MprisRoot(this);
    m_flush.setSingleShot(true);
    // An interval of 0 fires on the next turn of the event loop, so several changes in one turn
    // become one announcement.
    m_flush.setInterval(0);
    connect(&m_flush, &QTimer::timeout, this, &Mpris::flush);
    m_apply.setSingleShot(true);
    m_apply.setInterval(0);
    connect(&m_apply, &QTimer::timeout, this, &Mpris::applyQueued);
}

Mpris::~Mpris()
{
    if (m_active) {
        m_bus.unregisterService(QLatin1String(kServiceName));
        m_bus.unregisterObject(QLatin1String(kObjectPath));
        QDBusConnection::disconnectFromBus(kConnection);
    }
}

QString Mpris::sessionBusAddress()
{
    QString env = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!env.isEmpty())
        return env;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists())
        return QStringLiteral("unix:path=") + runtime + QStringLiteral("/bus");
    return {};
}

// Once this has set the variable, sessionBusAddress() returns that value without looking for the
// socket. For user 1000 without a runtime folder set, it is unix:path=/run/user/1000/bus.
void Mpris::preventAutolaunch()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = QStringLiteral("/run/user/%1").arg(::getuid());
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            (QStringLiteral("unix:path=") + runtime + QStringLiteral("/bus")).toLocal8Bit());
}

bool Mpris::start(const QString& busAddress)
{
    if (busAddress.isEmpty())
        return false;
    m_bus = QDBusConnection::connectToBus(busAddress, kConnection);
    // The object is registered before the name, so a client that sees the name appear already
    // finds the object behind it.
    if (!m_bus.isConnected() ||
        !m_bus.registerObject(QLatin1String(kObjectPath), this, QDBusConnection::ExportAdaptors) ||
        !m_bus.registerService(QLatin1String(kServiceName))) {
        m_bus.unregisterObject(QLatin1String(kObjectPath));
        QDBusConnection::disconnectFromBus(kConnection);
        m_bus = QDBusConnection(QString());
        return false;
    }
    m_active = true;
    // The state at start is the baseline: clients read it through the getters, and only later
    // differences are announced.
    m_last = m_port.state();
    m_lastProps = playerProps(m_last);
    m_since.start();
    connect(&m_port, &MprisPort::changed, this, &Mpris::schedule);
    return true;
}

QString Mpris::trackId() const
{
    const int track = m_port.state().track;
    return track > 0 ? QStringLiteral("/org/tonvikpro/track/%1").arg(track)
                     : QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
}

QVariantMap Mpris::metadata() const
{
    const MprisState s = m_port.state();
    QVariantMap m{{QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId()))}};
    // Without a track the map holds just the NoTrack id.
    if (s.track == 0)
        return m;
    // A stream has length 0 and gets no length entry, rather than one that says it is 0 long.
    if (s.length > 0)
        m.insert(QStringLiteral("mpris:length"), micro(s.length));
    m.insert(QStringLiteral("xesam:title"), s.title);
    // MPRIS defines artist, album artist and genre as lists of strings, so even a single value is
    // wrapped in a list.
    if (!s.artist.isEmpty())
        m.insert(QStringLiteral("xesam:artist"), QStringList{s.artist});
    if (!s.album.isEmpty())
        m.insert(QStringLiteral("xesam:album"), s.album);
    if (!s.albumArtist.isEmpty())
        m.insert(QStringLiteral("xesam:albumArtist"), QStringList{s.albumArtist});
    if (!s.genre.isEmpty())
        m.insert(QStringLiteral("xesam:genre"), QStringList{s.genre});
    if (s.trackNumber > 0)
        m.insert(QStringLiteral("xesam:trackNumber"), s.trackNumber);
    if (!s.url.isEmpty())
        m.insert(QStringLiteral("xesam:url"), s.url);
    if (!s.artUrl.isEmpty())
        m.insert(QStringLiteral("mpris:artUrl"), s.artUrl);
    return m;
}

void Mpris::schedule()
{
    if (m_active && !m_flush.isActive())
        m_flush.start();
}

void Mpris::flush()
{
    const MprisState s = m_port.state();
    const QVariantMap props = playerProps(s);
    QVariantMap changed;
    for (auto it = props.cbegin(); it != props.cend(); ++it)
        if (m_lastProps.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    // Metadata is one property: when one field differs, the whole map is sent.
    if (!sameTrack(s, m_last))
        changed.insert(QStringLiteral("Metadata"), metadata());
    if (!changed.isEmpty())
        sendChanged(changed);

    // A position that jumped within the same track is a seek (the face's
    // slider, the skip buttons, A-B repeat): the desktop hears of it.
    using St = MprisState::Status;
    // A track that starts again (repeat, a click on it) begins at 0 without a seek.
    if (s.track != 0 && s.track == m_last.track && s.url == m_last.url && s.starts == m_last.starts &&
        s.status != St::Stopped && m_last.status != St::Stopped) {
        // Where playback should be by now: from 10 s at rate 1.5, 4 s later, 16 s are expected. A
        // reported 17 is within the tolerance of 1.5 s; a reported 20 is a seek. While paused, no
        // advance is expected.
        const double ran = m_last.status == St::Playing ? double(m_since.elapsed()) / 1000.0 * m_last.rate : 0;
        if (std::abs(s.position - (m_last.position + ran)) > 1.5)
            emit m_player->Seeked(micro(s.position));
    }
    // Snapshot, properties and clock are renewed together; a clock older than the snapshot would
    // make normal playback look like a jump.
    m_last = s;
    m_lastProps = props;
    m_since.restart();
}

void Mpris::seeked(double seconds)
{
    m_last.position = seconds; // the jump is told here, not found again
    m_since.restart();
    if (m_active)
        emit m_player->Seeked(micro(seconds));
}

void Mpris::sendChanged(const QVariantMap& props)
{
    if (!m_active)
        return;
    QDBusMessage msg =
        QDBusMessage::createSignal(QLatin1String(kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // The arguments of PropertiesChanged in order: interface, changed values, invalidated names.
    // The last list is empty because the new values are sent along.
    msg << kPlayerIface << props << QStringList();
    m_bus.send(msg);
}

void Mpris::queue()
{
    if (!m_apply.isActive())
        m_apply.start();
}

void Mpris::queueVolume(double v)
{
    m_volume = v;
    queue();
}

void Mpris::queueRate(double r)
{
    m_rate = r;
    queue();
}

// Keeps the track along with the target, so that a track change before the timer fires cannot move
// the next track.
void Mpris::queuePosition(double seconds)
{
    m_position = seconds;
    m_positionTrack = m_port.state().track;
    queue();
}

double Mpris::position() const
{
    const MprisState s = m_port.state();
    return m_position && m_positionTrack == s.track ? *m_position : s.position;
}

void Mpris::applyQueued()
{
    // Each value is taken out before the port is called, so a request queued during that call is
    // kept for the next turn.
    if (const auto v = std::exchange(m_volume, std::nullopt))
        m_port.setVolume(*v);
    if (const auto r = std::exchange(m_rate, std::nullopt))
        m_port.setRate(*r);
    const auto p = std::exchange(m_position, std::nullopt);
    // A target asked for on another track is discarded, as it has already been taken out.
    if (p && m_positionTrack == m_port.state().track) {
        flush(); // what changed before the seek is told first, without the jump
        m_port.seekTo(*p);
        // The port gets the exact target, the announcement whole seconds: for 42.6, Seeked carries
        // 43000000, and 43 is the base for the next flush.
        seeked(std::round(*p));
    }
}

// --- org.mpris.MediaPlayer2 ---

QStringList MprisRoot::supportedUriSchemes() const
{
    return {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")};
}

QStringList MprisRoot::supportedMimeTypes() const
{
    return mediaMimeTypes();
}

void MprisRoot::Raise()
{
    m_mpris->port().raise();
}

void MprisRoot::Quit()
{
    m_mpris->port().quit();
}

// --- org.mpris.MediaPlayer2.Player ---

QString MprisPlayer::playbackStatus() const
{
    return statusText(m_mpris->port().state().status);
}

QString MprisPlayer::loopStatus() const
{
    return m_mpris->port().state().repeat ? QStringLiteral("Track") : QStringLiteral("None");
}

void MprisPlayer::setLoopStatus(const QString& s)
{
    // The player repeats one track or nothing: "Playlist" reads back as "None".
    m_mpris->port().setRepeat(s == u"Track");
    // Announces a real change at once and updates the baseline, so the timer does not send it a
    // second time.
    m_mpris->flush();
    if (s != loopStatus()) // the asker hears what it got
        m_mpris->sendChanged({{QStringLiteral("LoopStatus"), loopStatus()}});
}

void MprisPlayer::setRate(double r)
{
    if (std::isnan(r))
        return;
    if (r <= 0) {
        // A rate still waiting from earlier must not be applied after the pause.
        m_mpris->dropRate();
        Pause(); // as the interface asks of a rate of 0
        return;
    }
    // Other rates are limited, not refused: 3.0 becomes 1.5 and 0.1 becomes 0.5.
    m_mpris->queueRate(qBound(minimumRate(), r, maximumRate()));
}

void MprisPlayer::setShuffle(bool on)
{
    m_mpris->port().setShuffle(on);
}

void MprisPlayer::setVolume(double v)
{
    if (!std::isnan(v))
        m_mpris->queueVolume(v);
}

qlonglong MprisPlayer::position() const
{
    // The position actually reached; a queued target shows only after it has been applied.
    return micro(m_mpris->port().state().position);
}

void MprisPlayer::Seek(qlonglong offset)
{
    const MprisState s = m_mpris->port().state();
    if (!s.canSeek())
        return;
    // Counts from the queued target if there is one, so quick steps add up: two of +5 s at 100 s
    // lead to 110 s, not 105. Going back 10 s from 3 s stops at 0.
    const double target = std::max(0.0, m_mpris->position() + double(offset) / 1e6);
    if (target > s.length) {
        // Otherwise the waiting target could still be applied if Next leaves the track unchanged.
        m_mpris->dropPosition();
        Next(); // past the end, as the interface asks
        return;
    }
    m_mpris->queuePosition(target);
}

void MprisPlayer::SetPosition(const QDBusObjectPath& track, qlonglong position)
{
    const MprisState s = m_mpris->port().state();
    // The id guards against a client that still shows an earlier track. Targets outside 0 to the
    // length are ignored, not limited as in Seek.
    if (track.path() != m_mpris->trackId() || !s.canSeek() || position < 0 || double(position) / 1e6 > s.length)
        return;
    m_mpris->queuePosition(double(position) / 1e6);
}

void MprisPlayer::OpenUri(const QString& uri)
{
    const QUrl url(uri);
    const QString scheme = url.scheme().toLower();
    if (hasNul(uri))
        return;
    if (url.isLocalFile()) {
        // "file:///music/%00x.mp3" would open the folder above.
        if (const QString path = localPathFromUrl(url); !path.isEmpty() && !hasNul(path))
            m_mpris->port().open(path);
    } else if (scheme == u"http" || scheme == u"https") {
        // Web addresses are handed on as received; other schemes are ignored.
        m_mpris->port().open(uri);
    }
}

} // namespace tonvik
