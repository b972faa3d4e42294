#include "playback/Playback.h"

#include "playback/PlayableSearch.h"

#include "common/Config.h"
#include "common/Paths.h"
#include "common/VbText.h"
#include "common/WindowHooks.h"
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

constexpr double TickSeconds = 0.025; // Timer1's interval: the counted time of a picture
const QString NotFoundMark = QStringLiteral("[FILE NOT FOUND]");

enum class Kind { Mpeg, Picture, NotPlayed, Other };

Kind KindOf(const QString& path)
{
    const QString k = GetExt(path).toUpper();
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
double LevelPercent(float level)
{
    return std::round(double(level) * 10000.0) / 100.0;
}

int16_t StepTNum(int16_t t, int delta)
{
    return int16_t(std::clamp(int(t) + delta, -32768, 32767));
}

} // namespace

Playback::Playback(Playlist& pl, MediaInfo& info, CoverArt& cover, const Config& cfg, MediaEngineFactory& engines,
                   WaveVolume& volume, Dialogs& dialogs, const WindowHooks& win)
    : m_pl(pl),
      m_info(info),
      m_cover(cover),
      m_cfg(cfg),
      m_engines(engines),
      m_volume(volume),
      m_dialogs(dialogs),
      m_win(win)
{
    Timer1.setInterval(25);
    connect(&Timer1, &QTimer::timeout, this, &Playback::MonitorTick);
}

Playback::~Playback()
{
    Timer1.stop();
}

void Playback::hold()
{
    if (m_holds++ == 0)
        Timer1.stop();
}

void Playback::release()
{
    if (--m_holds == 0)
        Timer1.start();
}

float Playback::StartRate() const
{
    return 0.5f + st.RateValue;
}

void Playback::ApplyLevels(MediaEngine* e)
{
    if (!e)
        return;
    uint16_t l = 0, r = 0;
    m_volume.get(l, r);
    e->SetLevels(l / 65535.0, r / 65535.0, st.Mute);
}

void Playback::FollowStream()
{
    double level = 0;
    bool muted = false;
    if (!m_engine || !m_engine->TakeOutsideLevel(level, muted))
        return;
    if (muted != st.Mute) {
        ToggleMute(); // muted or unmuted in the desktop's mixer: as the mute key
        return;
    }
    // In hundredths of a percent, as the mixer shows it (its 35 % is not a
    // whole 16-bit step); the mixer may go past 100 %, the player's level not.
    const float v = float(std::round(std::clamp(level, 0.0, 1.0) * 10000.0) / 10000.0);
    if (std::abs(v - GetWaveVolume()) < 1.0f / 65535.0f)
        return;
    SetVolume(v); // the level, its label and the level bar, as a drag would
}

Playback::Start Playback::OpenEngine(const QString& path)
{
    std::unique_ptr<MediaEngine> e = m_engines.create();
    if (!e) {
        m_dialogs.message(QStringLiteral("Cannot create the IMediaControl object"));
        return Start::Failed;
    }
    ApplyLevels(e.get());
    QString why;
    // A request still waiting from the last open would cancel this one at once.
    m_openCancelled = std::any_of(m_deferred.begin(), m_deferred.end(), [](const PutOff& d) { return d.cancels; });
    m_opening = e.get();
    const bool rendered = !m_openCancelled && e->RenderFile(path, &why);
    m_opening = nullptr;
    if (!m_deferred.empty())
        QTimer::singleShot(0, this, &Playback::RunDeferred);
    if (std::exchange(m_openCancelled, false))
        return Start::Cancelled; // whatever the engine made of it: the user has moved on
    if (!rendered) {
        if (why.isEmpty())
            why = e->LastError();
        if (why.isEmpty())
            why = QStringLiteral("Cannot play");
        e.reset(); // closes the file before the user sees the reason
        emit trackFailed(why);
        return Start::Failed;
    }
    m_engine = std::move(e);
    ApplyLevels(m_engine.get()); // the level may have moved during the wait
    return Start::Played;
}

bool Playback::Defer(std::function<void()> again, OnOpen how)
{
    if (!m_opening)
        return false;
    const bool cancels = how == OnOpen::Cancel;
    m_deferred.push_back({std::move(again), cancels});
    if (cancels && !m_openCancelled) {
        m_openCancelled = true;
        m_opening->CancelOpen();
    }
    return true;
}

void Playback::RunDeferred()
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
void Playback::EngineFailed()
{
    Timer1.stop();
    StopIt();
}

bool Playback::PlayIt()
{
    if (Defer([this] { PlayIt(); }))
        return false;
    return StartEntry() == Start::Played;
}

void Playback::PlayEntry(int16_t n)
{
    if (Defer([this, n] { PlayEntry(n); }))
        return;
    SelectTrack(n);
    PlayIt();
}

Playback::Start Playback::StartEntry()
{
    const int count = m_pl.count();
    if (count == 0)
        return Start::Failed;
    if (st.TNum < 1)
        st.TNum = int16_t(count);
    if (st.TNum > count) {
        st.TNum = 1;
        StopIt();
        m_pl.setSelected(0);
        return Start::Failed;
    }

    Timer1.stop();
    CleanUP();
    m_timedPlay = false;
    emit trackChanging();
    st.TimeDisp = 0; // the last song's time goes with it; the monitor shows the new one
    st.RptA = 0;
    st.RptB = 0;

    const int i = st.TNum - 1;
    st.SongPath = m_pl.path(i);
    m_info.SetSong(st.SongPath);
    st.InternetFile = IsInternetAddress(st.SongPath);
    const QString marked = u' ' + NotFoundMark;
    if (markIfMissing(i)) {
        st.Dev.clear();
        // Nothing plays now: the face and the media controls must not go on
        // showing the last song as playing, with its time stopped.
        st.SongName = m_pl.name(i);
        emit trackOpening(st.SongName, st.TNum);
        StopIt();
        return Start::Failed;
    }
    if (m_pl.name(i).endsWith(marked))
        m_pl.setName(i, m_pl.name(i).chopped(marked.size()));

    st.Dev = QStringLiteral("DX");
    const Kind kind = KindOf(st.SongPath);
    const bool tagged = kind == Kind::Mpeg || kind == Kind::Other;
    if (tagged)
        m_info.ReadTags(m_cfg.UseTagCover == 1);
    switch (kind) {
    case Kind::Mpeg: m_info.GetMP3Info(st.SongPath); break;
    case Kind::Picture:
        st.Dev = QStringLiteral("Delay");
        st.SongLen = 5;
        st.Elapsed = 0;
        m_timedPlay = true;
        m_cover.LoadCover(st.SongPath);
        m_pl.setSelected(i);
        Timer1.start();
        break;
    case Kind::NotPlayed: st.Dev = QStringLiteral("Delay"); return Start::Failed;
    case Kind::Other: m_info.ShowTagFacts(); break;
    }
    if (m_cfg.UseTagCover == 1 && (kind == Kind::Mpeg || m_info.TagsNameACover()))
        m_cover.LoadTagCover(GetDir(st.SongPath), m_info.BestArtist(), m_info.BestAlbum(), st.SongPath,
                             m_info.tags().cover);

    // The ID3v1 title, else the title of the file's other tags.
    if (tagged && !m_info.BestTitle().isEmpty())
        m_pl.setName(i, m_info.BestTitle());

    st.SongName = m_pl.name(i);
    emit trackOpening(st.SongName, st.TNum);

    if (st.Dev != u"Delay") {
        const Start opened = OpenEngine(st.SongPath);
        if (opened != Start::Played) {
            EngineFailed();
            return opened;
        }
        if (st.InternetFile) {
            st.SongLen = 0;
        } else {
            m_engine->SetCurrentPosition(0);
            m_engine->SetRate(StartRate());
            st.SongLen = m_engine->Duration();
        }
        m_engine->Run();
    }

    st.Paused = false;
    st.Playing = true;
    emit stateChanged();
    m_pl.setSelected(i);
    emit trackStarted(st.SongLen);
    Timer1.start();
    return Start::Played;
}

bool Playback::markIfMissing(int i)
{
    const QString& path = m_pl.path(i);
    if (IsInternetAddress(path) || FileExists(path))
        return false;
    // The path of a missing file stays: an unplugged drive or share comes
    // back, and the saved playlist must still hold the entry then.
    if (!m_pl.name(i).contains(NotFoundMark))
        m_pl.setName(i, m_pl.name(i) + u' ' + NotFoundMark);
    return true;
}

bool Playback::StartEngine(const QString& path, double position)
{
    if (Defer([this, path, position] { StartEngine(path, position); }))
        return false;
    CleanUP();
    if (OpenEngine(path) != Start::Played) {
        EngineFailed();
        return false;
    }
    if (!IsInternetAddress(path)) {
        m_engine->SetCurrentPosition(position);
        m_engine->SetRate(StartRate());
    }
    // A paused track stays paused while its tag is rewritten.
    if (st.Paused)
        m_engine->Pause();
    else
        m_engine->Run();
    Timer1.start();
    return true;
}

void Playback::CleanUP()
{
    if (!m_engine)
        return;
    m_engine->Stop();
    m_engine.reset();
    Timer1.stop();
}

void Playback::StopIt()
{
    if (Defer([this] { StopIt(); }))
        return;
    CleanUP();
    emit stopped();
    m_lastTimeText.clear(); // the time shows nothing now; the next tick must write it
    st.Paused = false;
    st.Playing = false;
    emit stateChanged();
}

void Playback::PauseIt()
{
    if (Defer([this] { PauseIt(); }))
        return;
    if (m_engine) {
        if (st.Paused)
            m_engine->Run();
        else
            m_engine->Pause();
    }
    st.Paused = !st.Paused;
    emit stateChanged();
}

bool Playback::Sounding() const
{
    return st.Playing && !st.Paused && (m_engine || m_timedPlay);
}

void Playback::PlayPause()
{
    if (Defer([] {}))
        return; // what is starting is cut short and stays stopped, as a pause would leave it
    if (st.Playing)
        PauseIt();
    else
        PlayIt();
}

void Playback::Reverse()
{
    PlayFrom(CLng(st.Elapsed - 10));
}
void Playback::Forward()
{
    PlayFrom(CLng(st.Elapsed + 10));
}

void Playback::NextTrack()
{
    if (Defer([this] { NextTrack(); }))
        return;
    st.TNum = StepTNum(st.TNum, 1);
    PlayIt();
}

void Playback::PrevTrack()
{
    if (Defer([this] { PrevTrack(); }))
        return;
    st.TNum = StepTNum(st.TNum, -1);
    PlayIt();
}

void Playback::PlayFrom(int32_t seconds)
{
    // A stream without a length cannot be sought.
    if (!m_engine || st.SongLen <= 0)
        return;
    double pos = seconds;
    if (pos < 0)
        pos = 0;
    if (pos > st.SongLen)
        pos = std::max(0.0, RoundEven(st.SongLen - 1));
    m_engine->SetCurrentPosition(pos);
}

void Playback::SetRate(float value)
{
    st.RateValue = value;
    const float rate = 0.5f + value;
    if (st.Playing && m_engine)
        m_engine->SetRate(rate);
    emit rateChanged(rate);
}

void Playback::SetBalance(float value)
{
    st.Balance = value;
    emit balanceChanged(value);
    SetWaveVolume(st.Volume);
}

void Playback::SetWaveVolume(float level)
{
    const float b = st.Balance;
    double lf = 1, rf = 1;
    if (b < 0.45f)
        rf = 1 - (0.5 - b) * 2;
    if (b > 0.55f)
        lf = 1 - (b - 0.5) * 2;
    auto toLevel = [](double v) -> uint16_t {
        if (!(v > 0)) // also NaN
            return 0;
        return uint16_t(std::min(RoundEven(v), 65535.0));
    };
    const uint16_t left = toLevel(level * 65535.0 * lf);
    const uint16_t right = toLevel(level * 65535.0 * rf);
    m_volume.set(left, right);
    ApplyLevels(m_engine.get());
}

void Playback::SetVolume(float level)
{
    st.Volume = level;
    SetWaveVolume(level);
    emit volumeChanged(level);
}

void Playback::FollowDeviceVolume()
{
    const float v = GetWaveVolume();
    if (v == st.Volume)
        return;
    st.Volume = v;
    emit volumeFollowed(v);
}

float Playback::GetWaveVolume()
{
    uint16_t l = 0, r = 0;
    m_volume.get(l, r);
    return float(std::max(l, r)) / 65535.0f;
}

void Playback::VolumeStep(int16_t delta)
{
    if (st.Mute)
        ToggleMute();
    const float p = std::clamp(float((LevelPercent(GetWaveVolume()) + delta) / 100.0), 0.0f, 1.0f);
    SetVolume(p);
}

void Playback::ToggleMute()
{
    if (st.Mute) {
        st.Mute = false;
        VolumeStep(st.SavedVolume);
    } else {
        st.SavedVolume = int16_t(std::floor(LevelPercent(GetWaveVolume())));
        VolumeStep(-100);
        st.Mute = true;
    }
    ApplyLevels(m_engine.get());
    emit stateChanged();
}

void Playback::RepeatAB(bool setBShown)
{
    if (!setBShown && st.RptA > 0) {
        if (st.RptB == 0) {
            SetRepeatB();
        } else {
            st.RptA = 0;
            st.RptB = 0;
        }
    } else {
        st.RptA = CLng(st.Elapsed);
        st.RptB = 0;
    }
    emit stateChanged();
}

void Playback::SetRepeatB()
{
    st.RptB = CLng(st.Elapsed);
    emit stateChanged();
}

void Playback::Advance()
{
    if (m_pl.count() == 0) {
        // The list was cleared under the playing track: it ends here. Going
        // on would count TNum up at every tick, far past any entry.
        StopIt();
        return;
    }
    if (!st.Repeat) {
        if (st.Shuffle && m_pl.count() > 0) {
            std::uniform_int_distribution<int> pick(1, m_pl.count());
            st.TNum = int16_t(pick(m_rng));
        } else {
            st.TNum = StepTNum(st.TNum, 1);
        }
    }
    // Nobody chose the next entry: one that cannot be played is passed over.
    PlayFirstPlayable(st.Shuffle || st.Repeat);
    if (st.STP)
        StopIt();
}

void Playback::MonitorTick()
{
    if (m_opening)
        return; // a hold ended during the open; nothing plays yet
    m_win.letEventsRun();
    if (!st.Playing) {
        // Nothing to watch until a track starts, and PlayIt starts the monitor
        // again: idle ticks would only wake the program 40 times a second.
        Timer1.stop();
        return;
    }
    const bool timed = st.Dev == u"Delay";
    if (st.SongLen <= 0) {
        // An address has no end to watch, but a stream that dropped has ended.
        if (!timed && m_engine && m_engine->Finished())
            Advance();
        return;
    }

    if (!timed) {
        if (!m_engine)
            return;
        st.Elapsed = m_engine->CurrentPosition();
        if (m_engine->Finished()) // ended early (decode error): like the end of the file
            st.Elapsed = std::max(st.Elapsed, st.SongLen);
    } else {
        if (!m_timedPlay) // an entry that is not played: nothing to count
            return;
        if (!st.Paused)
            st.Elapsed += TickSeconds;
    }

    st.Remain = st.SongLen - st.Elapsed;
    st.TimeDisp = std::max<int32_t>(0, CLng(st.TimeFlag ? st.Remain : st.Elapsed));
    QString text = MinSecText(st.TimeDisp);
    if (st.TimeFlag)
        text.prepend(u'-');
    if (text != m_lastTimeText) {
        m_lastTimeText = std::move(text);
        emit timeShown(st.TimeDisp, st.TimeFlag);
    }
    emit positionChanged(float(std::floor(st.Elapsed / st.SongLen * 10000) / 10000));

    // Intro, A-B and the end all look at the position read above; an advance
    // in between may have started an entry shorter than it.
    if (st.Intro && st.Elapsed > 10)
        Advance();
    if (st.RptB > 0 && st.Elapsed >= st.RptB)
        PlayFrom(st.RptA);
    if (st.Elapsed >= st.SongLen)
        Advance();
}

void Playback::SelectTrack(int16_t n)
{
    st.TNum = n;
}

void Playback::EnsureTrack()
{
    if (st.TNum == 0)
        st.TNum = 1;
}

void Playback::ToggleIntro()
{
    st.Intro = !st.Intro;
    emit stateChanged();
}

void Playback::ToggleSTP()
{
    st.STP = !st.STP;
    emit stateChanged();
}

void Playback::ToggleRepeat()
{
    st.Repeat = !st.Repeat;
    emit stateChanged();
}

void Playback::ToggleShuffle()
{
    st.Random = !st.Random;
    st.Shuffle = !st.Shuffle;
    emit stateChanged();
}

void Playback::ToggleTimeFlag()
{
    st.TimeFlag = !st.TimeFlag;
}

void Playback::ResetModes()
{
    st.TNum = 1;
    st.Stereo = st.Playing = st.Paused = st.Intro = st.STP = st.Repeat = false;
}

void Playback::AdoptLevels()
{
    st.Balance = 0.5f;
    st.RateValue = 0.5f;
    st.Volume = GetWaveVolume();
    emit levelsReset();
}

} // namespace tonvik
