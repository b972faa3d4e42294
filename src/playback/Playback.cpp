#include "playback/Playback.h"

#include "common/Config.h"
#include "common/Paths.h"
#include "cover/CoverArt.h"
#include "mediainfo/MediaInfo.h"
#include "mediainfo/Mp3Info.h"
#include "platform/Dialogs.h"
#include "platform/MediaEngine.h"
#include "playlist/Playlist.h"

#include <algorithm>
#include <utility>

namespace tonvik {

namespace {

const QString kNotFoundMark = QStringLiteral("[FILE NOT FOUND]");

enum class Kind { Mpeg, Picture, NotPlayed, Other };

Kind kindOf(const QString& path)
{
    const QString k = fileSuffix(path).toUpper();
    if (k == u"MP2" || k == u"MP3" || k == u"MPA")
        return Kind::Mpeg;
    if (k == u"BMP" || k == u"GIF" || k == u"JPG")
        return Kind::Picture;
    if (k == u"TXT" || k == u"DOC" || k == u"BAT" || k == u"COM" || k == u"EXE" || k == u"LNK")
        return Kind::NotPlayed;
    return Kind::Other;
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
        m_shuffleDraw = 0;
        planNext();
    });
    // What follows the playing track is planned again when the list changes.
    connect(&pl, &Playlist::rowsInserted, this, &Playback::planNext);
    connect(&pl, &Playlist::rowsRemoved, this, &Playback::planNext);
    connect(&pl, &Playlist::rowsMoved, this, &Playback::planNext);
    connect(&pl, &Playlist::modelReset, this, &Playback::planNext);
    // A mode that decides the next entry changed.
    connect(this, &Playback::stateChanged, this, &Playback::planNext);
}

Playback::~Playback()
{
    m_monitor.stop();
    if (m_engine)
        m_engine->disconnect(this);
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

int16_t Playback::stepCurrent(int16_t t, int delta)
{
    return int16_t(std::clamp(int(t) + delta, -32768, 32767));
}

Playback::Start Playback::beginOpen(const QString& path)
{
    if (!m_engine) {
        // GStreamer starts with the first track, not with the program.
        m_engine = m_engines.create();
        if (!m_engine) {
            m_dialogs.message(QStringLiteral("Cannot create the media player"));
            return Start::Failed;
        }
        connect(m_engine.get(), &MediaEngine::opened, this, &Playback::onOpened);
        connect(m_engine.get(), &MediaEngine::failed, this, &Playback::onOpenFailed);
        connect(m_engine.get(), &MediaEngine::ended, this, &Playback::onStreamEnded);
        connect(m_engine.get(), &MediaEngine::error, this, &Playback::onStreamEnded);
        connect(m_engine.get(), &MediaEngine::nextTaken, this, &Playback::onNextTaken);
        connect(m_engine.get(), &MediaEngine::nextStarted, this, &Playback::onNextStarted);
        connect(m_engine.get(), &MediaEngine::nextFailed, this, &Playback::onNextFailed);
    }
    applyLevels(m_engine.get());
    m_engine->setShownName(m_state.songName);
    m_phase = Phase::Opening;
    m_planned = {};
    m_taken.clear(); // the open drops what the engine was to play on with
    // The answer may come from inside this call (an engine that knows at
    // once): nothing may follow it here.
    m_engine->open(path);
    return Start::Opening;
}

void Playback::onOpened()
{
    if (m_phase != Phase::Opening)
        return;
    m_phase = Phase::Open;
    applyLevels(m_engine.get()); // the level may have moved during the open
    if (m_openFor.resume) {
        OpenFor f = std::exchange(m_openFor, OpenFor());
        if (!m_state.internetFile) {
            m_engine->setPosition(f.position);
            m_engine->setRate(startRate());
        }
        // A paused track stays paused while its tag is rewritten.
        if (m_state.paused)
            m_engine->pause();
        else
            m_engine->play();
        m_monitor.start();
        planNext();
        emit openEnded();
        if (f.resumed)
            f.resumed(true);
        return;
    }
    const OpenFor f = std::exchange(m_openFor, OpenFor());
    if (m_state.internetFile) {
        m_state.songLength = 0;
    } else {
        m_state.songLength = m_engine->duration();
        m_engine->setPosition(f.seek && m_state.songLength > 0 ? seekTarget(f.position) : 0);
        m_engine->setRate(startRate());
    }
    if (m_state.paused) // paused while it opened
        m_engine->pause();
    else
        m_engine->play();
    m_state.playing = true;
    emit stateChanged();
    m_pl.setSelected(m_state.current - 1);
    emit trackStarted(m_state.songLength);
    m_monitor.start();
    planNext();
    emit openEnded();
    if (m_search.active) {
        m_search.found.played = true;
        finishSearch();
    }
}

void Playback::onOpenFailed(const QString& reason)
{
    if (m_phase != Phase::Opening)
        return;
    m_phase = Phase::Idle;
    QString why = reason.isEmpty() && m_engine ? m_engine->lastError() : reason;
    if (why.isEmpty())
        why = QStringLiteral("Cannot play");
    OpenFor f = std::exchange(m_openFor, OpenFor());
    emit trackFailed(why);
    engineFailed();
    emit openEnded();
    if (f.resumed)
        f.resumed(false);
    if (m_search.active) {
        m_search.found.failed << m_state.current; // startEntry has put it in range
        m_state.current = int16_t(m_state.current + 1);
        searchStep();
    }
}

void Playback::dropOpen()
{
    OpenFor f = std::exchange(m_openFor, OpenFor());
    if (m_phase == Phase::Opening) {
        m_phase = Phase::Idle;
        if (m_engine)
            m_engine->stop();
        emit openEnded();
    }
    if (f.resumed)
        f.resumed(false);
    if (m_search.active) {
        // The entry being opened is not counted as broken.
        m_search.found.cancelled = true;
        finishSearch();
    }
}

// Nothing plays after a failed start: the face and the lights must not
// claim otherwise.
void Playback::engineFailed()
{
    m_monitor.stop();
    stopSound();
}

void Playback::play()
{
    if (opening())
        return; // that entry is starting already
    dropOpen();
    startEntry();
}

void Playback::playEntry(int16_t n)
{
    dropOpen();
    selectTrack(n);
    startEntry();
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
        stopSound();
        m_pl.setSelected(0);
        return Start::Failed;
    }

    m_monitor.stop();
    releaseEngine();
    const Start prepared = prepareEntry();
    if (prepared != Start::Opening)
        return prepared;
    const Start r = beginOpen(m_state.songPath);
    if (r == Start::Failed)
        engineFailed();
    return r;
}

Playback::Start Playback::prepareEntry()
{
    m_timedPlay = false;
    m_state.paused = false; // a new track plays; only a pause during its open keeps it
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
        stopSound();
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

    if (m_state.output != PlaybackState::Output::Timed)
        return Start::Opening;
    m_state.paused = false;
    m_state.playing = true;
    emit stateChanged();
    m_pl.setSelected(i);
    emit trackStarted(m_state.songLength);
    m_monitor.start();
    return Start::Played;
}

// The entry the end of entry `after` would start, by the monitor's rules, when
// it can follow on the same stream without a gap; 0 when the track change
// goes the normal way (intro, A-B, stop after track, a stream, a picture, the
// end of the list, a shuffle's draw that cannot be played, or a long run of
// entries that cannot: the advance's search passes over those).
int Playback::gaplessNext(int after)
{
    constexpr int kLookAhead = 64;
    const PlaybackState& s = m_state;
    if (s.intro || s.stopAfterTrack || s.repeatFrom > 0 || s.repeatTo > 0 || s.internetFile ||
        s.output != PlaybackState::Output::Engine)
        return 0;
    const int count = m_pl.count();
    if (after < 1 || after > count)
        return 0;
    if (s.repeat)
        return after;
    const bool drawn = s.shuffle;
    const int first = drawn ? m_shuffleDraw : after + 1;
    for (int n = first; n >= 1 && n <= count && n < first + kLookAhead; ++n) {
        const QString& path = m_pl.path(n - 1);
        if (isInternetAddress(path))
            return 0;
        const Kind k = kindOf(path);
        if (k == Kind::Picture)
            return 0;
        if (k != Kind::NotPlayed && !m_brokenNext.contains(path) && fileExists(path) && playableNext(path))
            return n;
        if (drawn)
            return 0; // the search past it wraps and is the advance's to make
    }
    return 0;
}

// The engine looks at a planned file's first bytes once: one it refuses would
// break off the track it follows, and is passed over as a broken one is.
bool Playback::playableNext(const QString& path)
{
    if (path == m_checkedNext)
        return true;
    if (!m_engine->playable(path)) {
        m_brokenNext.insert(path);
        return false;
    }
    m_checkedNext = path;
    return true;
}

int Playback::takeShuffleDraw()
{
    if (m_shuffleDraw < 1 || m_shuffleDraw > m_pl.count()) {
        std::uniform_int_distribution<int> pick(1, m_pl.count());
        m_shuffleDraw = pick(m_rng);
    }
    return std::exchange(m_shuffleDraw, 0);
}

void Playback::planNext()
{
    if (m_phase != Phase::Open)
        return;
    // The advance's own draw, made ahead and kept until it is used.
    if (m_state.shuffle && !m_state.repeat && m_pl.count() > 0 && (m_shuffleDraw < 1 || m_shuffleDraw > m_pl.count()))
        m_shuffleDraw = takeShuffleDraw();
    const int n = gaplessNext(m_taken.isEmpty() ? m_state.current : m_taken.back().entry);
    const QString path = n > 0 ? m_pl.path(n - 1) : QString();
    if (n == m_planned.entry && path == m_planned.path)
        return;
    m_planned = {n, path};
    m_engine->setNext(path);
    announcePlan();
}

void Playback::announcePlan()
{
    if (m_planned.entry < 1 || m_planned.told || !m_taken.isEmpty())
        return;
    m_planned.told = true;
    emit nextPlanned(int16_t(m_planned.entry));
}

// The engine goes on with a planned entry at the end of what it plays: what
// follows that one is planned now, before it is heard.
void Playback::onNextTaken(const QString& path)
{
    if (m_phase != Phase::Open)
        return;
    const int after = m_taken.isEmpty() ? m_state.current : m_taken.back().entry;
    // A plan made since the take (a list or mode change) is not what it took.
    Planned took = std::exchange(m_planned, Planned());
    if (took.path != path)
        took = {entryOf(path, after), path};
    m_taken << took;
    if (m_state.shuffle && !m_state.repeat)
        m_shuffleDraw = 0; // used
    planNext();
}

int Playback::entryOf(const QString& path, int after) const
{
    const int count = m_pl.count();
    for (int k = 1; k <= count; ++k) {
        const int n = (after - 1 + k) % count + 1; // after it first, itself last (repeat)
        if (m_pl.path(n - 1) == path)
            return n;
    }
    return 0;
}

// The planned entry broke before it was heard, and the current track with
// it: the track goes on where it stood, and its end goes on as the automatic
// advance does, past the broken entry.
void Playback::onNextFailed()
{
    const QString broken = m_taken.isEmpty() ? m_planned.path : m_taken.front().path;
    m_brokenNext.insert(broken);
    m_planned = {};
    m_taken.clear();
    if (m_phase == Phase::Open)
        reopenAt(m_engine->position());
}

bool Playback::reopenLinedUp(double at)
{
    if (m_taken.isEmpty() || m_phase != Phase::Open)
        return false;
    reopenAt(at);
    return true;
}

void Playback::reopenAt(double at)
{
    m_phase = Phase::Idle;
    m_openFor = {true, at, {}};
    beginOpen(m_state.songPath);
}

// The oldest entry taken is heard: the face, the list and the media controls
// move on as at a track start, without an open.
void Playback::onNextStarted()
{
    if (m_phase != Phase::Open || m_taken.isEmpty())
        return;
    const int n = m_taken.takeFirst().entry;
    if (n < 1 || n > m_pl.count())
        return;
    PlayableSearch passed;
    for (int k = m_state.current + 1; k < n; ++k)
        if (markIfMissing(k - 1) || m_brokenNext.contains(m_pl.path(k - 1)))
            passed.failed << k;
    m_state.current = int16_t(n);
    prepareEntry();
    m_state.songLength = m_engine->duration();
    m_state.elapsed = 0;
    m_lastTimeText.clear();
    emit stateChanged();
    m_pl.setSelected(n - 1);
    emit trackStarted(m_state.songLength);
    if (!passed.failed.isEmpty()) {
        passed.played = true;
        emit trackFailed(skippedText(passed));
    }
    planNext();
    announcePlan(); // planned while this entry was still to be heard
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

void Playback::resumeAt(const QString& path, double position, std::function<void(bool)> then)
{
    dropOpen();
    releaseEngine();
    m_openFor = {true, position, std::move(then)};
    if (beginOpen(path) == Start::Failed) {
        OpenFor f = std::exchange(m_openFor, OpenFor());
        engineFailed();
        if (f.resumed)
            f.resumed(false);
    }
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
    if (m_phase == Phase::Idle)
        return;
    m_openFor = OpenFor(); // a reopen under way is not wanted any more
    if (m_phase == Phase::Open && m_state.internetFile)
        endStream();
    m_phase = Phase::Idle;
    m_planned = {};
    m_taken.clear();
    m_engine->stop();
    m_monitor.stop();
}

bool Playback::sounding() const
{
    return m_state.playing && !m_state.paused && (m_phase == Phase::Open || m_timedPlay);
}

void Playback::selectTrack(int16_t n)
{
    m_state.current = n;
    planNext(); // the end of the playing track goes on after this entry
}

void Playback::ensureTrack()
{
    if (m_state.current == 0)
        m_state.current = 1;
}

void Playback::resetModes()
{
    m_state.current = 1;
    m_state.stereo = m_state.playing = m_state.paused = m_state.intro = m_state.stopAfterTrack = m_state.repeat = false;
}

} // namespace tonvik
