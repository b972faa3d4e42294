#include "playback/Playback.h"

#include "playback/PlayableSearch.h"

#include "app/Core.h"
#include "mediainfo/Mp3Info.h"
#include "common/Paths.h"
#include "common/VbText.h"
#include "cover/CoverArt.h"
#include "mediainfo/MediaInfo.h"
#include "platform/Dialogs.h"
#include "platform/MediaEngine.h"
#include "platform/WaveVolume.h"
#include "skin/BitmapText.h"
#include "skin/Buttons.h"
#include "skin/LabelFit.h"
#include "skin/Sliders.h"

#include <algorithm>
#include <cmath>
#include <random>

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

Playback::Playback(Core& c) : c(c) {}
Playback::~Playback() = default;


float Playback::StartRate() const { return 0.5f + c.face.SldDef[5].Value; }

void Playback::ApplyLevels(MediaEngine* e)
{
    WaveVolume* v = c.svc.volume;
    if (!e || !v)
        return;
    uint16_t l = 0, r = 0;
    v->get(l, r);
    e->SetLevels(l / 65535.0, r / 65535.0, c.st.Mute);
}

void Playback::FollowStream()
{
    double level = 0;
    bool muted = false;
    if (!m_engine || !m_engine->TakeOutsideLevel(level, muted))
        return;
    if (muted != c.st.Mute) {
        ToggleMute(); // muted or unmuted in the desktop's mixer: as the mute key
        return;
    }
    // In hundredths of a percent, as the mixer shows it (its 35 % is not a
    // whole 16-bit step); the mixer may go past 100 %, the player's level not.
    const float v = float(std::round(std::clamp(level, 0.0, 1.0) * 10000.0) / 10000.0);
    if (std::abs(v - GetWaveVolume()) < 1.0f / 65535.0f)
        return;
    c.sliders->SetSlider(2, v);
    c.sliders->ApplySlider(2, v); // the level, label 18 and the level bar, as a drag would
}

bool Playback::OpenEngine(const QString& path)
{
    std::unique_ptr<MediaEngine> e = c.svc.engines ? c.svc.engines->create() : nullptr;
    if (!e) {
        if (c.svc.dialogs)
            c.svc.dialogs->message(QStringLiteral("Cannot create the IMediaControl object"));
        return false;
    }
    ApplyLevels(e.get());
    QString why;
    if (!e->RenderFile(path, &why)) {
        if (why.isEmpty())
            why = e->LastError();
        if (why.isEmpty())
            why = QStringLiteral("Cannot play");
        e.reset(); // closes the file before the user sees the reason
        c.face.setLabel(26, FitLabelText(c.face.Lbl[26], why));
        return false;
    }
    m_engine = std::move(e);
    return true;
}

// Nothing plays after a failed start: the lights must not claim otherwise.
void Playback::EngineFailed()
{
    c.Timer1.stop();
    c.st.Playing = false;
    c.st.Paused = false;
    c.buttons->ShowLights();
}

bool Playback::PlayIt()
{
    MainState& st = c.st;
    const int count = c.pl.count();
    if (count == 0)
        return false;
    if (st.TNum < 1)
        st.TNum = int16_t(count);
    if (st.TNum > count) {
        st.TNum = 1;
        StopIt();
        c.pl.setSelected(0);
        return false;
    }

    c.Timer1.stop();
    CleanUP();
    m_timedPlay = false;
    c.mediainfo->ClearAudioFacts();
    st.RptA = 0;
    st.RptB = 0;

    const int i = st.TNum - 1;
    st.SongPath = c.pl.path(i);
    st.InternetFile = IsInternetAddress(st.SongPath);
    // The path of a missing file stays: an unplugged drive or share comes
    // back, and the saved playlist must still hold the entry then.
    const QString marked = u' ' + NotFoundMark;
    if (!st.InternetFile && !FileExists(st.SongPath)) {
        if (!c.pl.name(i).contains(NotFoundMark))
            c.pl.setName(i, c.pl.name(i) + marked);
        st.Dev.clear();
        return false;
    }
    if (c.pl.name(i).endsWith(marked))
        c.pl.setName(i, c.pl.name(i).chopped(marked.size()));

    st.Dev = QStringLiteral("DX");
    const Kind kind = KindOf(st.SongPath);
    const bool tagged = kind == Kind::Mpeg || kind == Kind::Other;
    if (tagged)
        c.mediainfo->ReadTags(c.cfg.UseTagCover == 1);
    switch (kind) {
    case Kind::Mpeg:
        c.mediainfo->GetMP3Info();
        break;
    case Kind::Picture:
        st.Dev = QStringLiteral("Delay");
        st.SongLen = 5;
        st.Elapsed = 0;
        m_timedPlay = true;
        c.cover->LoadCover(st.SongPath);
        c.pl.setSelected(i);
        c.Timer1.start();
        break;
    case Kind::NotPlayed:
        st.Dev = QStringLiteral("Delay");
        return false;
    case Kind::Other:
        c.mediainfo->ShowTagFacts();
        break;
    }
    if (c.cfg.UseTagCover == 1 && (kind == Kind::Mpeg || c.mediainfo->tags().read))
        c.cover->LoadTagCover(GetDir(st.SongPath), c.mediainfo->BestArtist(), c.mediainfo->BestAlbum(), st.SongPath,
                              c.mediainfo->tags().cover);

    c.sliders->SetSlider(1, 0);
    const SldDefT& s1 = c.face.SldDef[1];
    if (s1.TrackW + s1.TrackH > 0 && !c.face.iSlider[1].visible) {
        c.face.iSlider[1].visible = true;
        c.face.notify(Face::Part::Slider, 1);
    }

    // The ID3v1 title, else the title of the file's other tags.
    if (tagged && !c.mediainfo->BestTitle().isEmpty())
        c.pl.setName(i, c.mediainfo->BestTitle());

    st.SongName = c.pl.name(i);
    c.text->SetDD(6, st.SongName);
    c.face.setLabel(2, st.SongName);
    c.face.setLabel(4, NumStr(st.TNum));
    c.text->SetDD(2, double(st.TNum));

    if (st.Dev != u"Delay") {
        if (!OpenEngine(st.SongPath)) {
            EngineFailed();
            return false;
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
    c.buttons->ShowLights();
    c.pl.setSelected(i);
    c.face.setLabel(13, MinSecText(CLng(st.SongLen)));
    c.face.setLabel(26, QStringLiteral("Media"));
    c.Timer1.start();
    return true;
}

bool Playback::StartEngine(const QString& path, double position)
{
    CleanUP();
    if (!OpenEngine(path)) {
        EngineFailed();
        return false;
    }
    if (!IsInternetAddress(path)) {
        m_engine->SetCurrentPosition(position);
        m_engine->SetRate(StartRate());
    }
    // A paused track stays paused while its tag is rewritten.
    if (c.st.Paused)
        m_engine->Pause();
    else
        m_engine->Run();
    c.Timer1.start();
    return true;
}

void Playback::CleanUP()
{
    if (!m_engine)
        return;
    m_engine->Stop();
    m_engine.reset();
    c.Timer1.stop();
}

void Playback::StopIt()
{
    CleanUP();
    if (c.face.iSlider[1].visible) {
        c.face.iSlider[1].visible = false;
        c.face.notify(Face::Part::Slider, 1);
    }
    c.face.setLabel(1, QString());
    m_lastTimeText.clear(); // label 1 is empty now; the next tick must write it
    c.st.Paused = false;
    c.st.Playing = false;
    c.buttons->ShowLights();
}

void Playback::PauseIt()
{
    if (c.face.Ind[2].visible) // the stop light: nothing plays
        return;
    if (m_engine) {
        if (c.st.Paused)
            m_engine->Run();
        else
            m_engine->Pause();
    }
    c.st.Paused = !c.st.Paused;
    c.buttons->ShowLights();
}

bool Playback::Sounding() const
{
    return c.st.Playing && !c.st.Paused && (m_engine || m_timedPlay);
}

void Playback::PlayPause()
{
    if (c.st.Playing)
        PauseIt();
    else
        PlayIt();
}

void Playback::Reverse() { PlayFrom(CLng(c.st.Elapsed - 10)); }
void Playback::Forward() { PlayFrom(CLng(c.st.Elapsed + 10)); }

void Playback::NextTrack()
{
    c.st.TNum = StepTNum(c.st.TNum, 1);
    PlayIt();
}

void Playback::PrevTrack()
{
    c.st.TNum = StepTNum(c.st.TNum, -1);
    PlayIt();
}

void Playback::PlayFrom(int32_t seconds)
{
    // A stream without a length cannot be sought.
    if (!m_engine || c.st.SongLen <= 0)
        return;
    double pos = seconds;
    if (pos < 0)
        pos = 0;
    if (pos > c.st.SongLen)
        pos = std::max(0.0, RoundEven(c.st.SongLen - 1));
    m_engine->SetCurrentPosition(pos);
}

void Playback::SetRate(float value)
{
    const float rate = 0.5f + value;
    if (c.st.Playing && m_engine)
        m_engine->SetRate(rate);
    c.face.setLabel(24, FormatNum(double(rate * 100.0f), QStringLiteral("###")) + u'%');
}

void Playback::SetBalance(float value)
{
    c.st.Balance = value;
    QString text;
    if (value < 0.45f)
        text = FormatNum((0.5 - value) * 200, QStringLiteral("###")) + QStringLiteral("% left");
    else if (value <= 0.55f)
        text = QStringLiteral("Centre");
    else
        text = FormatNum((value - 0.5) * 200, QStringLiteral("###")) + QStringLiteral("% right");
    c.face.setLabel(25, text);
    SetWaveVolume(c.face.SldDef[2].Value);
}

void Playback::SetWaveVolume(float level)
{
    const float b = c.st.Balance;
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
    if (!c.svc.volume)
        return;
    c.svc.volume->set(left, right);
    ApplyLevels(m_engine.get());
}

float Playback::GetWaveVolume()
{
    if (!c.svc.volume)
        return 1;
    uint16_t l = 0, r = 0;
    c.svc.volume->get(l, r);
    return float(std::max(l, r)) / 65535.0f;
}

void Playback::VolumeStep(int16_t delta)
{
    if (c.st.Mute)
        ToggleMute();
    const float p = std::clamp(float((LevelPercent(GetWaveVolume()) + delta) / 100.0), 0.0f, 1.0f);
    c.sliders->SetSlider(2, p);
    c.sliders->ApplySlider(2, p); // sets the device, label 18 and the level bar
}

void Playback::ToggleMute()
{
    if (c.st.Mute) {
        c.st.Mute = false;
        VolumeStep(c.st.SavedVolume);
    } else {
        c.st.SavedVolume = int16_t(std::floor(LevelPercent(GetWaveVolume())));
        VolumeStep(-100);
        c.st.Mute = true;
    }
    ApplyLevels(m_engine.get());
    c.buttons->ShowLights();
}

void Playback::RepeatAB()
{
    MainState& st = c.st;
    if (!c.face.Btn[31].visible && st.RptA > 0) {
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
    c.buttons->ShowLights();
}

void Playback::SetRepeatB()
{
    c.st.RptB = CLng(c.st.Elapsed);
    c.buttons->ShowLights();
}

void Playback::Advance()
{
    MainState& st = c.st;
    if (c.pl.count() == 0) {
        // The list was cleared under the playing track: it ends here. Going
        // on would count TNum up at every tick, far past any entry.
        StopIt();
        return;
    }
    if (!st.Repeat) {
        if (st.Shuffle && c.pl.count() > 0) {
            std::uniform_int_distribution<int> pick(1, c.pl.count());
            st.TNum = int16_t(pick(c.rng));
        } else {
            st.TNum = StepTNum(st.TNum, 1);
        }
    }
    // Nobody chose the next entry: one that cannot be played is passed over.
    PlayFirstPlayable(c, *this, st.Shuffle || st.Repeat);
    if (st.STP)
        StopIt();
}

void Playback::MonitorTick()
{
    c.letEventsRun();
    MainState& st = c.st;
    if (!st.Playing) {
        // Nothing to watch until a track starts, and PlayIt starts the monitor
        // again: idle ticks would only wake the program 40 times a second.
        c.Timer1.stop();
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
        c.face.setLabel(1, text);
        c.text->SetDD(1, double(st.TimeDisp));
        m_lastTimeText = std::move(text);
    }

    if (c.face.iSlider[1].visible && st.SlideFlag != 1)
        c.sliders->SetSlider(1, float(std::floor(st.Elapsed / st.SongLen * 10000) / 10000));

    // Intro, A-B and the end all look at the position read above; an advance
    // in between may have started an entry shorter than it.
    if (st.Intro && st.Elapsed > 10)
        Advance();
    if (st.RptB > 0 && st.Elapsed >= st.RptB)
        PlayFrom(st.RptA);
    if (st.Elapsed >= st.SongLen)
        Advance();
}

} // namespace tonvik
