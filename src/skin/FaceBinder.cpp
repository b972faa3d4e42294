/*
 * Keeps the labels, bitmap displays, lights and slider knobs of the face in step with playback,
 * the scheduler, the media info, the cover and the playlist. The constructor connects their
 * signals to small handlers, which write text through Face::setLabel and numbers or names through
 * BitmapText. Moved knobs go the other way, through ApplySlider into Playback. After a skin load,
 * Repaint and ShowLights put the current state on the new face; the last bit rate and frequency
 * are kept as numbers for that.
 */
#include "skin/FaceBinder.h"

#include "common/Config.h"
#include "common/VbText.h"
#include "common/WindowHooks.h"
#include "cover/CoverArt.h"
#include "mediainfo/MediaInfo.h"
#include "platform/Clock.h"
#include "playback/Playback.h"
#include "playlist/PlaylistOps.h"
#include "scheduler/Scheduler.h"
#include "skin/BitmapText.h"
#include "skin/Face.h"
#include "skin/LabelFit.h"
#include "skin/SkinLoader.h"
#include "skin/Sliders.h"

#include <algorithm>
#include <cmath>

namespace tonvik {

namespace {

// The whole part of pct x length as whole seconds, without overflow for long media.
qint64 WholeSeconds(double pct, double len)
{
    // A product that is NaN, infinite or negative counts as 0. Otherwise 0.5 of 245 seconds is
    // 122.5 and gives 122; the cap at 9e15 keeps the cast within the range of qint64.
    double v = pct * len;
    if (!std::isfinite(v) || v < 0)
        return 0;
    return qint64(std::min(std::floor(v), 9e15));
}

// 0.5 is the middle and each side runs to 100%: 0.25 gives (0.5 - 0.25) * 200, "50% left", and
// 0.75 gives "50% right". From 0.45 to 0.55 it reads "Centre", so a knob need not sit exactly in
// the middle.
QString BalanceText(float value)
{
    if (value < 0.45f)
        return FormatNum((0.5 - value) * 200, QStringLiteral("###")) + QStringLiteral("% left");
    if (value <= 0.55f)
        return QStringLiteral("Centre");
    return FormatNum((value - 0.5) * 200, QStringLiteral("###")) + QStringLiteral("% right");
}

// Takes the rate as a factor: 1.0 reads "100%".
QString RateText(float rate)
{
    return FormatNum(double(rate * 100.0f), QStringLiteral("###")) + u'%';
}

QString VolumeText(float level)
{
    return NumStr(double(Sliders::Part(level, 100)));
}

// The sign is added here, so callers pass the remaining seconds as a positive number.
QString TimeText(qint64 seconds, bool remaining)
{
    QString t = MinSecText(seconds);
    if (remaining)
        t.prepend(u'-');
    return t;
}

} // namespace

// Scheduler, info, playlist and skin are only connected here, not kept. Every connection has this
// object as its context, so Qt drops them all when the binder is destroyed.
FaceBinder::FaceBinder(Face& face, const Config& cfg, Clock& clock, Playback& playback, Scheduler& scheduler,
                       MediaInfo& info, CoverArt& cover, PlaylistOps& playlist, BitmapText& text, Sliders& sliders,
                       SkinLoader& skin, const WindowHooks& win)
    : m_face(face),
      m_cfg(cfg),
      m_clock(clock),
      m_playback(playback),
      m_cover(cover),
      m_text(text),
      m_sliders(sliders),
      m_win(win)
{
    // Playback.
    connect(&playback, &Playback::trackChanging, this, &FaceBinder::clearAudioFacts);
    connect(&playback, &Playback::trackOpening, this, &FaceBinder::trackOpening);
    connect(&playback, &Playback::trackStarted, this, [this](double length) {
        m_face.setLabel(Label::Length, MinSecText(CLng(length)));
        m_face.setLabel(Label::Status, QStringLiteral("Media"));
    });
    // The reason may be longer than the label is wide, so it is cut to whole words before it is
    // stored.
    connect(&playback, &Playback::trackFailed, this, [this](const QString& why) {
        m_face.setLabel(Label::Status, FitLabelText(m_face.Lbl[+Label::Status], why));
    });
    connect(&playback, &Playback::stopped, this, [this] {
        setSliderShown(Slider::Position, false);
        m_face.setLabel(Label::Time, QString());
    });
    connect(&playback, &Playback::stateChanged, this, &FaceBinder::ShowLights);
    connect(&playback, &Playback::timeShown, this, &FaceBinder::showTime);
    connect(&playback, &Playback::positionChanged, this, [this](float fraction) {
        // The knob under the mouse stays where the user holds it.
        if (m_face.iSlider[+Slider::Position].visible && m_sliders.dragging() != +Slider::Position)
            setKnob(Slider::Position, fraction);
    });
    connect(&playback, &Playback::rateChanged, this,
            [this](float rate) { m_face.setLabel(Label::Rate, RateText(rate)); });
    connect(&playback, &Playback::balanceChanged, this,
            [this](float value) { m_face.setLabel(Label::Balance, BalanceText(value)); });
    // One level drives two knobs, Volume and Level, and the percent label. volumeFollowed below
    // moves the Volume knob alone and leaves the label and Level as they are.
    connect(&playback, &Playback::volumeChanged, this, [this](float level) {
        setKnob(Slider::Volume, level);
        m_face.setLabel(Label::Volume, VolumeText(level));
        setKnob(Slider::Level, level);
    });
    connect(&playback, &Playback::volumeFollowed, this, [this](float level) { setKnob(Slider::Volume, level); });
    // Writes the stored slider values directly instead of going through setKnob, then fills the
    // three labels that show them.
    connect(&playback, &Playback::levelsReset, this, [this] {
        const PlaybackState& st = m_playback.state();
        m_face.SldDef[+Slider::Position].Value = 0;
        m_face.SldDef[+Slider::Volume].Value = st.Volume;
        m_face.SldDef[+Slider::Balance].Value = st.Balance;
        m_face.SldDef[+Slider::Level].Value = st.Volume;
        m_face.SldDef[+Slider::Rate].Value = st.RateValue;
        // The knobs' numbers from the start, not only once a knob has moved.
        m_face.setLabel(Label::Volume, VolumeText(st.Volume));
        m_face.setLabel(Label::Balance, BalanceText(st.Balance));
        // RateValue is the knob's value, which lies 0.5 below the factor RateText expects: a knob
        // at 0.5 reads "100%". rateChanged above hands its rate to RateText without this step.
        m_face.setLabel(Label::Rate, RateText(st.RateValue + 0.5f));
    });

    // The track's header.
    connect(&info, &MediaInfo::audioFacts, this,
            [this](const QString& bitRate, const QString& freq, const QString& mode) {
                // The labels take the header's strings, the displays take numbers. The numbers are
                // kept so that Repaint can fill the displays again after a skin load.
                m_bitRate = Val(bitRate);
                m_freq = Val(freq);
                m_face.setLabel(Label::BitRate, bitRate);
                m_text.SetDD(Display::BitRate, m_bitRate);
                m_face.setLabel(Label::Frequency, freq);
                m_text.SetDD(Display::Frequency, m_freq);
                m_face.setLabel(Label::Mode, mode);
            });

    // The clock.
    connect(&scheduler, &Scheduler::ticked, this, [this] {
        // With ScrollName at 1 the title goes to its display again on each tick; otherwise only a
        // track opening or Repaint sends it.
        if (m_cfg.ScrollName == 1)
            m_text.SetDD(Display::Title, m_playback.state().SongName);
    });
    connect(&scheduler, &Scheduler::minuteShown, this, [this](const QTime& t) {
        m_face.setLabel(Label::Clock, ClockLabelText(t, m_cfg.TimeFmt));
        // The clock display is given a constant 0, here and in Repaint; the time t goes only to
        // the label.
        m_text.SetDD(Display::Clock, 0.0);
    });
    connect(&scheduler, &Scheduler::dayShown, this, [this](const DayStrings& d) {
        m_face.setLabel(Label::Date, d.date);
        m_face.setLabel(Label::Weekday, d.weekday);
    });
    connect(&scheduler, &Scheduler::snoozeShown, this, [this](const QString& t) { m_face.setLabel(Label::Snooze, t); });

    // The cover and the playlist.
    connect(&cover, &CoverArt::pictureChanged, this, [this](const QImage& picture) {
        m_face.iCover.picture = picture;
        m_face.notify(Face::Part::Cover);
    });
    connect(&playlist, &PlaylistOps::listNamed, this,
            [this](const QString& name) { m_face.setLabel(Label::Playlist, name); });
    connect(&playlist, &PlaylistOps::countChanged, this, [this](int n) { m_face.setLabel(Label::Count, NumStr(n)); });
    connect(&playlist, &PlaylistOps::entriesLeftOut, this, [this](int n) {
        m_face.setLabel(Label::Status,
                        FitLabelText(m_face.Lbl[+Label::Status], QStringLiteral("%1 entries left out").arg(n)));
    });

    // The skin and its knobs.
    connect(&skin, &SkinLoader::loaded, this, [this] {
        Repaint();
        ShowLights();
        m_cover.SetCoverBox(m_face.iCover.visible);
    });
    connect(&sliders, &Sliders::moved, this, &FaceBinder::ApplySlider);
    // Only this signal starts playback at a new place; while the knob moves, ApplySlider just
    // previews the time. Both use WholeSeconds, so the track starts at the second the preview
    // showed.
    connect(&sliders, &Sliders::positionChosen, this, [this](float value) {
        m_playback.PlayFrom(CLng(double(WholeSeconds(value, m_playback.state().SongLen))));
    });
}

// Runs when the track changes and from ClearInf. The kept numbers are zeroed as well, or the next
// Repaint would bring the old track's values back.
void FaceBinder::clearAudioFacts()
{
    for (Label l : {Label::BitRate, Label::Frequency, Label::Mode})
        m_face.setLabel(l, QString());
    // The displays go blank with the labels: 0 draws blank cells.
    m_bitRate = m_freq = 0;
    m_text.SetDD(Display::BitRate, 0.0);
    m_text.SetDD(Display::Frequency, 0.0);
}

void FaceBinder::setKnob(Slider s, float value)
{
    m_sliders.SetSlider(+s, value);
}

void FaceBinder::setSliderShown(Slider s, bool on)
{
    SliderEl& e = m_face.iSlider[+s];
    // Unchanged visibility sends no notification.
    if (e.visible == on)
        return;
    e.visible = on;
    m_face.notify(Face::Part::Slider, +s);
}

void FaceBinder::trackOpening(const QString& name, int16_t number)
{
    // The knob goes back to the start before the slider is shown, so it does not appear at the
    // last track's place.
    setKnob(Slider::Position, 0);
    const SldDefT& s1 = m_face.SldDef[+Slider::Position];
    // A slider whose track has neither width nor height in this skin stays hidden.
    if (s1.TrackW + s1.TrackH > 0)
        setSliderShown(Slider::Position, true);
    m_text.SetDD(Display::Title, name);
    m_face.setLabel(Label::Title, name);
    ShowTrackNumber(number);
    // The last song's length must not stand beside another name; a start
    // that succeeds writes the new one.
    m_face.setLabel(Label::Length, QString());
    m_text.SetDD(Display::Time, double(m_playback.state().TimeDisp));
}

void FaceBinder::showTime(int32_t seconds, bool remaining)
{
    m_face.setLabel(Label::Time, TimeText(seconds, remaining));
    // The display gets the bare seconds; only the label carries the minus sign of remaining time.
    m_text.SetDD(Display::Time, double(seconds));
}

// Carries a knob's new value into playback. Position is the exception: it changes only the time
// shown, and the seek waits for positionChosen.
void FaceBinder::ApplySlider(int n, float value)
{
    switch (Slider(n)) {
    case Slider::Position: {
        const PlaybackState& st = m_playback.state();
        const double len = st.SongLen;
        qint64 a = WholeSeconds(value, len);
        double elapsed = RoundEven(st.Elapsed);
        // Sends out the time of the place now playing. It comes before the label and display are
        // written below, so the target time has the last word.
        m_playback.ShowTime(CLng(st.TimeFlag ? len - elapsed : elapsed));
        // In remaining mode the preview shows what would remain at the target.
        qint64 shown = st.TimeFlag ? std::max<qint64>(0, qint64(RoundEven(std::min(len, 9e15))) - a) : a;
        // With a length of 245 and the knob at 0.75, the target is second 183; in remaining mode
        // 245 - 183 = 62 is shown with a minus sign. The lower bound of 0 keeps a second minus
        // sign out.
        m_face.setLabel(Label::Time, TimeText(shown, st.TimeFlag));
        m_text.SetDD(Display::Time, double(shown));
        break;
    }
    case Slider::Volume:
        m_playback.SetVolume(value); // the device, the volume label and the level bar
        break;
    // The balanceChanged handler writes only the label, so the knob is moved here; the same holds
    // for Rate. Volume needs no such call, since volumeChanged moves its knob.
    case Slider::Balance:
        m_playback.SetBalance(value);
        setKnob(Slider::Balance, value);
        break;
    case Slider::Rate:
        m_playback.SetRate(value);
        setKnob(Slider::Rate, value);
        break;
    // This bar follows the volume; moving it changes nothing.
    case Slider::Level: break;
    }
}

void FaceBinder::ShowLights()
{
    const PlaybackState& s = m_playback.state();
    // The position in this table is the light's number in the Light enum, so the order must match
    // it; slot 0 is a filler because lights count from 1. Most states have an opposite light as
    // well. For RepeatAB a negative RptB would leave both lights dark.
    const bool on[Face::Lights + 1] = {
        false,
        s.Stereo,    // Stereo
        !s.Playing,  // Stopped
        s.Paused,    // Paused
        s.Playing,   // Playing
        s.Intro,     // Intro
        s.STP,       // StopAfter
        s.Repeat,    // Repeat
        s.RptB > 0,  // RepeatAB
        s.Random,    // Random
        s.Shuffle,   // Shuffle
        !s.Intro,    // IntroOff
        !s.STP,      // StopAfterOff
        !s.Repeat,   // RepeatOff
        s.RptB == 0, // RepeatABOff
        !s.Random,   // RandomOff
        !s.Shuffle,  // ShuffleOff
        s.Mute,      // Mute
        !s.Mute,     // MuteOff
    };
    // Only lights that really change are written and notified, so this may be called on every
    // state change.
    for (int n = 1; n <= Face::Lights; ++n) {
        if (m_face.Ind[n].visible == on[n])
            continue;
        m_face.Ind[n].visible = on[n];
        m_face.notify(Face::Part::Light, n);
    }
}

// Sends all six displays their current value again, because their cells depend on the skin's
// bitmap fonts. Of the labels only the clock is written.
void FaceBinder::Repaint()
{
    const PlaybackState& st = m_playback.state();
    m_text.SetDD(Display::Time, double(st.TimeDisp));
    m_text.SetDD(Display::Track, double(st.TNum));
    m_text.SetDD(Display::Clock, 0.0);
    m_text.SetDD(Display::BitRate, m_bitRate);
    m_text.SetDD(Display::Frequency, m_freq);
    m_text.SetDD(Display::Title, st.SongName);
    // The same form as the minute tick writes: a skin load must not flip it.
    m_face.setLabel(Label::Clock, ClockLabelText(m_clock.now().time(), m_cfg.TimeFmt));
}

void FaceBinder::ShowTrackNumber(int16_t n)
{
    m_face.setLabel(Label::Track, NumStr(n));
    m_text.SetDD(Display::Track, double(n));
}

// Empties what describes the current track, except its title. The time label gets ":" here, while
// a stop leaves it blank.
void FaceBinder::ClearInf()
{
    m_face.setLabel(Label::Time, QStringLiteral(":"));
    for (Label l : {Label::Track, Label::Length})
        m_face.setLabel(l, QString());
    clearAudioFacts();
    m_face.iSlider[+Slider::Position].visible = false;
    // Notifies even if the slider was hidden already, unlike setSliderShown.
    m_face.notify(Face::Part::Slider, +Slider::Position);
}

// Only two labels react: the time switches between elapsed and remaining, the title calls the
// showInfo hook if one is set.
void FaceBinder::LabelClick(int n)
{
    if (n == +Label::Time)
        m_playback.ToggleTimeFlag();
    else if (n == +Label::Title && m_win.showInfo)
        m_win.showInfo();
}

// Answers from the face, that is, from what ShowLights last wrote, not from the playback state.
bool FaceBinder::LightOn(Light l) const
{
    return m_face.Ind[+l].visible;
}
bool FaceBinder::HasButton(Button b) const
{
    return m_face.Btn[+b].visible;
}
const QString& FaceBinder::label(Label l) const
{
    return m_face.label(l);
}
float FaceBinder::sliderValue(Slider s) const
{
    return m_face.SldDef[+s].Value;
}

} // namespace tonvik
