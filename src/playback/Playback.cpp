#include "playback/Playback.h"

#include "playback/PlayableSearch.h"

#include "common/Config.h"
#include "common/Paths.h"
#include "common/NumberText.h"
#include "cover/CoverArt.h"
#include "mediainfo/MediaInfo.h"
#include "mediainfo/Mp3Info.h"
#include "platform/Dialogs.h"
#include "platform/MediaEngine.h"
#include "platform/WaveVolume.h"
#include "playlist/Playlist.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace tonvik {

namespace {

constexpr double kTickSeconds = 0.025; // m_monitor's interval: the counted time of a picture
const QString kNotFoundMark = QStringLiteral("[FILE NOT FOUND]");

enum class Kind { Mpeg, Picture, NotPlayed, Other };

Kind kindOf(const QString& path)
{
    const QString k = getExt(path).toUpper();
    if (k == u"MP2" || k == u"MP3" || k == u"MPA")
        return Kind::Mpeg;
    if (k == u"BMP" || k == u"GIF" || k == u"JPG")
        return Kind::Picture;
    if (k == u"TXT" || k == u"DOC" || k == u"BAT" || k == u"COM" || k == u"EXE" || k == u"LNK")
        return Kind::NotPlayed;
    return Kind::Other;
}

// The level in percent. The device keeps 16-bit levels, so 95 % reads back as
// 94.9996 %; hundredths of a percent drop that before whole percents count.
double levelPercent(float level)
{
    return std::round(double(level) * 10000.0) / 100.0;
}

int16_t stepCurrent(int16_t t, int delta)
{
    return int16_t(std::clamp(int(t) + delta, -32768, 32767));
}

} // namespace

Playback::Playback(Playlist& pl, MediaInfo& info, CoverArt& cover, const Config& cfg, MediaEngineFactory& engines,
                   WaveVolume& volume, Dialogs& dialogs)
    : m_pl(pl), m_info(info), m_cover(cover), m_cfg(cfg), m_engines(engines), m_volume(volume), m_dialogs(dialogs)
{
    m_monitor.setInterval(25);
    connect(&m_monitor, &QTimer::timeout, this, &Playback::monitorTick);
    // A sorted list goes on from the same song, wherever it went.
    connect(&pl, &Playlist::reordered, this, [this](const QList<int>& order) {
        const qsizetype k = order.indexOf(m_state.current - 1);
        if (k >= 0)
            m_state.current = int16_t(k + 1);
    });
}

Playback::~Playback()
{
    m_monitor.stop();
}

void Playback::hold()
{
    if (m_holds++ == 0)
        m_monitor.stop();
}

void Playback::release()
{
    if (--m_holds == 0)
        m_monitor.start();
}

float Playback::startRate() const
{
    return 0.5f + m_state.rateValue;
}

void Playback::applyLevels(MediaEngine* e)
{
    if (!e)
        return;
    uint16_t l = 0, r = 0;
    m_volume.get(l, r);
    e->setLevels(l / 65535.0, r / 65535.0, m_state.mute);
}

void Playback::followStream()
{
    double level = 0;
    bool muted = false;
    if (!m_engine || !m_engine->takeOutsideLevel(level, muted))
        return;
    if (muted != m_state.mute) {
        toggleMute(); // muted or unmuted in the desktop's mixer: as the mute key
        return;
    }
    // In hundredths of a percent, as the mixer shows it (its 35 % is not a
    // whole 16-bit step); the mixer may go past 100 %, the player's level not.
    const float v = float(std::round(std::clamp(level, 0.0, 1.0) * 10000.0) / 10000.0);
    if (std::abs(v - getWaveVolume()) < 1.0f / 65535.0f)
        return;
    setVolume(v); // the level, its label and the level bar, as a drag would
}

Playback::Start Playback::openEngine(const QString& path)
{
    std::unique_ptr<MediaEngine> e = m_engines.create();
    if (!e) {
        m_dialogs.message(QStringLiteral("Cannot create the media player"));
        return Start::Failed;
    }
    applyLevels(e.get());
    e->setShownName(m_state.songName);
    QString why;
    // A request still waiting from the last open would cancel this one at once.
    m_openCancelled = std::any_of(m_deferred.begin(), m_deferred.end(), [](const PutOff& d) { return d.cancels; });
    m_opening = e.get();
    const bool rendered = !m_openCancelled && e->open(path, &why);
    m_opening = nullptr;
    if (!m_deferred.empty())
        QTimer::singleShot(0, this, &Playback::runDeferred);
    if (std::exchange(m_openCancelled, false))
        return Start::Cancelled; // whatever the engine made of it: the user has moved on
    if (!rendered) {
        if (why.isEmpty())
            why = e->lastError();
        if (why.isEmpty())
            why = QStringLiteral("Cannot play");
        e.reset(); // closes the file before the user sees the reason
        emit trackFailed(why);
        return Start::Failed;
    }
    m_engine = std::move(e);
    applyLevels(m_engine.get()); // the level may have moved during the wait
    return Start::Played;
}

bool Playback::defer(std::function<void()> again, OnOpen how)
{
    if (!m_opening)
        return false;
    const bool cancels = how == OnOpen::Cancel;
    m_deferred.push_back({std::move(again), cancels});
    if (cancels && !m_openCancelled) {
        m_openCancelled = true;
        m_opening->cancelOpen();
    }
    return true;
}

void Playback::runDeferred()
{
    // Each runs as if it came now; one that starts an open holds the rest
    // back again, and that open's end runs them.
    while (!m_deferred.empty() && !m_opening) {
        std::function<void()> work = std::move(m_deferred.front().work);
        m_deferred.pop_front();
        work();
    }
}

// Nothing plays after a failed start: the face and the lights must not
// claim otherwise.
void Playback::engineFailed()
{
    m_monitor.stop();
    stop();
}

bool Playback::play()
{
    if (defer([this] { play(); }))
        return false;
    return startEntry() == Start::Played;
}

void Playback::playEntry(int16_t n)
{
    if (defer([this, n] { playEntry(n); }))
        return;
    selectTrack(n);
    play();
}

Playback::Start Playback::startEntry()
{
    const int count = m_pl.count();
    if (count == 0)
        return Start::Failed;
    if (m_state.current < 1)
        m_state.current = int16_t(count);
    if (m_state.current > count) {
        m_state.current = 1;
        stop();
        m_pl.setSelected(0);
        return Start::Failed;
    }

    m_monitor.stop();
    releaseEngine();
    m_timedPlay = false;
    emit trackChanging();
    m_state.timeShown = 0; // the last song's time goes with it; the monitor shows the new one
    m_state.repeatFrom = 0;
    m_state.repeatTo = 0;

    const int i = m_state.current - 1;
    m_state.songPath = m_pl.path(i);
    m_info.setSong(m_state.songPath);
    m_state.internetFile = isInternetAddress(m_state.songPath);
    const QString marked = u' ' + kNotFoundMark;
    if (markIfMissing(i)) {
        m_state.output = PlaybackState::Output::None;
        // Nothing plays now: the face and the media controls must not go on
        // showing the last song as playing, with its time stopped.
        m_state.songName = m_pl.name(i);
        emit trackOpening(m_state.songName, m_state.current);
        stop();
        return Start::Failed;
    }
    if (m_pl.name(i).endsWith(marked))
        m_pl.setName(i, m_pl.name(i).chopped(marked.size()));

    m_state.output = PlaybackState::Output::Engine;
    const Kind kind = kindOf(m_state.songPath);
    const bool tagged = kind == Kind::Mpeg || kind == Kind::Other;
    if (tagged)
        m_info.readTags(m_cfg.useTagCover == 1);
    switch (kind) {
    case Kind::Mpeg: m_info.getMP3Info(m_state.songPath); break;
    case Kind::Picture:
        m_state.output = PlaybackState::Output::Timed;
        m_state.songLength = 5;
        m_state.elapsed = 0;
        m_timedPlay = true;
        m_cover.loadCover(m_state.songPath);
        m_pl.setSelected(i);
        m_monitor.start();
        break;
    case Kind::NotPlayed: m_state.output = PlaybackState::Output::Timed; return Start::Failed;
    case Kind::Other: m_info.showTagFacts(); break;
    }
    if (m_cfg.useTagCover == 1 && (kind == Kind::Mpeg || m_info.tagsNameACover() ||
                                   (kind == Kind::Other && !folderCoverFile(getDir(m_state.songPath)).isEmpty())))
        m_cover.loadTagCover(getDir(m_state.songPath), m_info.bestArtist(), m_info.bestAlbum(), m_state.songPath,
                             m_info.tags().cover);

    // The richest tag's title, in the form an add names the entry.
    if (tagged && !m_info.bestTitle().isEmpty())
        m_pl.setName(i, taggedName(m_info.bestTitle(), tagFieldText(m_info.bestArtist()), m_cfg.friendly()));
    if (m_state.internetFile)
        m_pl.setName(i, addressName(m_pl.name(i)));
    m_streamName = m_state.internetFile ? m_pl.name(i) : QString();

    m_state.songName = m_pl.name(i);
    emit trackOpening(m_state.songName, m_state.current);

    if (m_state.output != PlaybackState::Output::Timed) {
        const Start opened = openEngine(m_state.songPath);
        if (opened != Start::Played) {
            engineFailed();
            return opened;
        }
        if (m_state.internetFile) {
            m_state.songLength = 0;
        } else {
            m_engine->setPosition(0);
            m_engine->setRate(startRate());
            m_state.songLength = m_engine->duration();
        }
        m_engine->play();
    }

    m_state.paused = false;
    m_state.playing = true;
    emit stateChanged();
    m_pl.setSelected(i);
    emit trackStarted(m_state.songLength);
    m_monitor.start();
    return Start::Played;
}

bool Playback::markIfMissing(int i)
{
    const QString& path = m_pl.path(i);
    if (isInternetAddress(path) || fileExists(path))
        return false;
    // The path of a missing file stays: an unplugged drive or share comes
    // back, and the saved playlist must still hold the entry then.
    if (!m_pl.name(i).contains(kNotFoundMark))
        m_pl.setName(i, m_pl.name(i) + u' ' + kNotFoundMark);
    return true;
}

bool Playback::startEngine(const QString& path, double position)
{
    if (defer([this, path, position] { startEngine(path, position); }))
        return false;
    releaseEngine();
    if (openEngine(path) != Start::Played) {
        engineFailed();
        return false;
    }
    if (!isInternetAddress(path)) {
        m_engine->setPosition(position);
        m_engine->setRate(startRate());
    }
    // A paused track stays paused while its tag is rewritten.
    if (m_state.paused)
        m_engine->pause();
    else
        m_engine->play();
    m_monitor.start();
    return true;
}

void Playback::renameSong(const QString& path, const QString& name)
{
    for (int i = 0; i < m_pl.count(); ++i)
        if (m_pl.path(i) == path)
            m_pl.setName(i, name);
    if (m_state.songPath == path && m_state.songName != name) {
        m_state.songName = name;
        emit songRenamed(name);
    }
}

void Playback::releaseEngine()
{
    if (!m_engine)
        return;
    if (m_state.internetFile)
        endStream();
    m_engine->stop();
    m_engine.reset();
    m_monitor.stop();
}

void Playback::stop()
{
    if (defer([this] { stop(); }))
        return;
    releaseEngine();
    emit stopped();
    m_lastTimeText.clear(); // the time shows nothing now; the next tick must write it
    m_state.paused = false;
    m_state.playing = false;
    emit stateChanged();
}

void Playback::togglePause()
{
    if (defer([this] { togglePause(); }))
        return;
    if (m_engine) {
        if (m_state.paused)
            m_engine->play();
        else
            m_engine->pause();
    }
    m_state.paused = !m_state.paused;
    emit stateChanged();
}

bool Playback::sounding() const
{
    return m_state.playing && !m_state.paused && (m_engine || m_timedPlay);
}

void Playback::playPause()
{
    if (defer([] {}))
        return; // what is starting is cut short and stays stopped, as a pause would leave it
    if (m_state.playing)
        togglePause();
    else
        play();
}

void Playback::reverse()
{
    playFrom(roundToInt32(m_state.elapsed - 10));
}
void Playback::forward()
{
    playFrom(roundToInt32(m_state.elapsed + 10));
}

void Playback::nextTrack()
{
    if (defer([this] { nextTrack(); }))
        return;
    m_state.current = stepCurrent(m_state.current, 1);
    play();
}

void Playback::prevTrack()
{
    if (defer([this] { prevTrack(); }))
        return;
    m_state.current = stepCurrent(m_state.current, -1);
    play();
}

void Playback::playFrom(int32_t seconds)
{
    // A stream without a length cannot be sought.
    if (!m_engine || m_state.songLength <= 0)
        return;
    double pos = seconds;
    if (pos < 0)
        pos = 0;
    if (pos > m_state.songLength)
        pos = std::max(0.0, roundEven(m_state.songLength - 1));
    m_engine->setPosition(pos);
}

void Playback::setRate(float value)
{
    m_state.rateValue = value;
    const float rate = 0.5f + value;
    if (m_state.playing && m_engine)
        m_engine->setRate(rate);
    emit rateChanged(rate);
}

void Playback::setBalance(float value)
{
    m_state.balance = value;
    emit balanceChanged(value);
    setWaveVolume(m_state.volume);
}

void Playback::setWaveVolume(float level)
{
    const float b = m_state.balance;
    double lf = 1, rf = 1;
    if (b < 0.45f)
        rf = 1 - (0.5 - b) * 2;
    if (b > 0.55f)
        lf = 1 - (b - 0.5) * 2;
    auto toLevel = [](double v) -> uint16_t {
        if (!(v > 0)) // also NaN
            return 0;
        return uint16_t(std::min(roundEven(v), 65535.0));
    };
    const uint16_t left = toLevel(level * 65535.0 * lf);
    const uint16_t right = toLevel(level * 65535.0 * rf);
    m_volume.set(left, right);
    applyLevels(m_engine.get());
}

void Playback::setVolume(float level)
{
    m_state.volume = level;
    setWaveVolume(level);
    emit volumeChanged(level);
}

void Playback::followDeviceVolume()
{
    // The device keeps 16-bit steps: the user's own level read back is no change.
    const float v = getWaveVolume();
    if (std::abs(v - m_state.volume) < 1.0f / 65535.0f)
        return;
    m_state.volume = v;
    emit volumeFollowed(v);
}

float Playback::getWaveVolume()
{
    uint16_t l = 0, r = 0;
    m_volume.get(l, r);
    return float(std::max(l, r)) / 65535.0f;
}

void Playback::volumeStep(int16_t delta)
{
    if (m_state.mute)
        toggleMute();
    const float p = std::clamp(float((levelPercent(getWaveVolume()) + delta) / 100.0), 0.0f, 1.0f);
    setVolume(p);
}

void Playback::toggleMute()
{
    if (m_state.mute) {
        m_state.mute = false;
        volumeStep(m_state.savedVolume);
    } else {
        m_state.savedVolume = int16_t(std::floor(levelPercent(getWaveVolume())));
        volumeStep(-100);
        m_state.mute = true;
    }
    applyLevels(m_engine.get());
    emit stateChanged();
}

void Playback::repeatAb(bool setBShown)
{
    if (!setBShown && m_state.repeatFrom > 0) {
        if (m_state.repeatTo == 0) {
            setRepeatB();
        } else {
            m_state.repeatFrom = 0;
            m_state.repeatTo = 0;
        }
    } else {
        m_state.repeatFrom = roundToInt32(m_state.elapsed);
        m_state.repeatTo = 0;
    }
    emit stateChanged();
}

void Playback::setRepeatB()
{
    m_state.repeatTo = roundToInt32(m_state.elapsed);
    emit stateChanged();
}

void Playback::advance()
{
    if (m_pl.count() == 0) {
        // The list was cleared under the playing track: it ends here. Going
        // on would count current up at every tick, far past any entry.
        stop();
        return;
    }
    if (!m_state.repeat) {
        if (m_state.shuffle && m_pl.count() > 0) {
            std::uniform_int_distribution<int> pick(1, m_pl.count());
            m_state.current = int16_t(pick(m_rng));
        } else {
            m_state.current = stepCurrent(m_state.current, 1);
        }
    }
    // Nobody chose the next entry: one that cannot be played is passed over.
    playFirstPlayable(m_state.shuffle || m_state.repeat);
    if (m_state.stopAfterTrack)
        stop();
}

void Playback::monitorTick()
{
    if (m_opening)
        return; // a hold ended during the open; nothing plays yet
    if (!m_state.playing) {
        // Nothing to watch until a track starts, and play starts the monitor
        // again: idle ticks would only wake the program 40 times a second.
        m_monitor.stop();
        return;
    }
    const bool timed = m_state.output == PlaybackState::Output::Timed;
    if (m_state.songLength <= 0) {
        if (!timed && m_engine && m_state.internetFile)
            streamTick();
        // An address has no end to watch, but a stream that dropped has ended.
        if (!timed && m_engine && m_engine->finished())
            advance();
        return;
    }

    if (!timed) {
        if (!m_engine)
            return;
        m_state.elapsed = m_engine->position();
        if (m_engine->finished()) // ended early (decode error): like the end of the file
            m_state.elapsed = std::max(m_state.elapsed, m_state.songLength);
    } else {
        if (!m_timedPlay) // an entry that is not played: nothing to count
            return;
        if (!m_state.paused)
            m_state.elapsed += kTickSeconds;
    }

    m_state.remain = m_state.songLength - m_state.elapsed;
    announceTime(m_state.showsRemaining);
    emit positionChanged(float(std::floor(m_state.elapsed / m_state.songLength * 10000) / 10000));

    // Intro, A-B and the end all look at the position read above; an advance
    // in between may have started an entry shorter than it.
    if (m_state.intro && m_state.elapsed > 10)
        advance();
    if (m_state.repeatTo > 0 && m_state.elapsed >= m_state.repeatTo)
        playFrom(m_state.repeatFrom);
    if (m_state.elapsed >= m_state.songLength)
        advance();
}

void Playback::announceTime(bool remaining)
{
    m_state.timeShown = std::max<int32_t>(0, roundToInt32(remaining ? m_state.remain : m_state.elapsed));
    QString text = minSecText(m_state.timeShown);
    if (remaining)
        text.prepend(u'-');
    if (text != m_lastTimeText) {
        m_lastTimeText = std::move(text);
        emit timeShown(m_state.timeShown, remaining);
    }
}

void Playback::streamTick()
{
    QString title, station;
    if (m_engine->takeStreamTitle(title, station)) {
        // The song the radio plays, with the station's name; the address
        // while it has told neither.
        QString name = title.isEmpty()     ? station
                       : station.isEmpty() ? title
                                           : title + QStringLiteral(" (") + station + u')';
        if (name.isEmpty())
            name = m_streamName;
        const int i = m_state.current - 1;
        if (i >= 0 && i < m_pl.count() && m_pl.path(i) == m_state.songPath)
            m_pl.setName(i, name);
        if (!station.isEmpty())
            m_streamName = station; // what the entry keeps once the stream ends
        if (name != m_state.songName) {
            m_state.songName = name;
            emit songRenamed(name);
        }
    }
    // A live stream has no end: its time counts up, its knob stays at the start.
    m_state.elapsed = m_engine->position();
    m_state.remain = 0;
    announceTime(false);
}

void Playback::endStream()
{
    // The entry keeps the station, not the song that was on when it stopped.
    if (!m_streamName.isEmpty())
        for (int i = 0; i < m_pl.count(); ++i)
            if (m_pl.path(i) == m_state.songPath && m_pl.name(i) == m_state.songName)
                m_pl.setName(i, m_streamName);
    m_streamName.clear();
}

void Playback::selectTrack(int16_t n)
{
    m_state.current = n;
}

void Playback::ensureTrack()
{
    if (m_state.current == 0)
        m_state.current = 1;
}

void Playback::toggleIntro()
{
    m_state.intro = !m_state.intro;
    emit stateChanged();
}

void Playback::toggleStopAfterTrack()
{
    m_state.stopAfterTrack = !m_state.stopAfterTrack;
    emit stateChanged();
}

void Playback::toggleRepeat()
{
    m_state.repeat = !m_state.repeat;
    emit stateChanged();
}

void Playback::toggleShuffle()
{
    m_state.random = !m_state.random;
    m_state.shuffle = !m_state.shuffle;
    emit stateChanged();
}

void Playback::toggleShowsRemaining()
{
    m_state.showsRemaining = !m_state.showsRemaining;
}

void Playback::resetModes()
{
    m_state.current = 1;
    m_state.stereo = m_state.playing = m_state.paused = m_state.intro = m_state.stopAfterTrack = m_state.repeat = false;
}

void Playback::adoptLevels()
{
    m_state.balance = 0.5f;
    m_state.rateValue = 0.5f;
    m_state.volume = getWaveVolume();
    emit levelsReset();
}

} // namespace tonvik
