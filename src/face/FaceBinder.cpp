/*
 * Keeps the skin's labels, bitmap displays, lights and knobs in step with the player. The
 * constructor connects signals from playback, scheduler, media info, cover and playlist to
 * handlers that write into the shared Face or draw through BitmapText. User input goes the other
 * way: slider moves and label clicks become calls on Playback or WindowHooks. Bit rate and
 * frequency are remembered here because a newly loaded skin has to have its displays drawn again
 * by repaint().
 */
#include "face/FaceBinder.h"

#include "common/Config.h"
#include "common/NumberText.h"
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
qint64 wholeSeconds(double pct, double len)
{
    // 0.5 of 225 seconds is 112.5 and gives 112. A product that is negative, infinite or not a
    // number gives 0, and the cap of 9e15 keeps the cast within qint64.
    double v = pct * len;
    if (!std::isfinite(v) || v < 0)
        return 0;
    return qint64(std::min(std::floor(v), 9e15));
}

QString balanceText(float value)
{
    // The value runs from left to right with 0.5 in the middle: 0.25 gives "50% left" and 0.75
    // gives "50% right". Anything from 0.45 to 0.55 reads as centred.
    if (value < 0.45f)
        return formatNumber((0.5 - value) * 200, QStringLiteral("###")) + QStringLiteral("% left");
    if (value <= 0.55f)
        return QStringLiteral("Centre");
    return formatNumber((value - 0.5) * 200, QStringLiteral("###")) + QStringLiteral("% right");
}

QString rateText(float rate)
{
    // The rate is a factor, so 1.0 reads "100%".
    return formatNumber(double(rate * 100.0f), QStringLiteral("###")) + u'%';
}

QString volumeText(float level)
{
    return signedNumberText(double(Sliders::part(level, 100)));
}

QString timeText(qint64 seconds, bool remaining)
{
    QString t = minSecText(seconds);
    if (remaining)
        t.prepend(u'-');
    return t;
}

} // namespace

// The scheduler, media info, playlist and skin loader are needed only for their signals and are
// not stored. The other objects are held by reference and must outlive the binder.
FaceBinder::FaceBinder(Face& face, const Config& cfg, Clock& clock, Playback& playback, Scheduler& scheduler,
                       MediaInfo& info, CoverArt& cover, PlaylistOps& playlist, BitmapText& text, Sliders& sliders,
                       SkinLoader& skin, WindowHooks& win)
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
    // trackChanging clears the old audio facts, while trackOpening puts up the new name and
    // number; the length waits for trackStarted.
    connect(&playback, &Playback::trackOpening, this, &FaceBinder::trackOpening);
    connect(&playback, &Playback::songRenamed, this, [this](const QString& name) {
        m_text.showDisplay(Display::Title, name);
        m_face.setLabel(Label::Title, name);
    });
    connect(&playback, &Playback::trackStarted, this, [this](double length) {
        m_face.setLabel(Label::Length, minSecText(roundToInt32(length)));
        m_face.setLabel(Label::Status, QStringLiteral("Media"));
    });
    connect(&playback, &Playback::trackFailed, this, [this](const QString& why) {
        // The reason can be longer than the skin's status label, so it is fitted to that label
        // first.
        m_face.setLabel(Label::Status, fitLabelText(m_face.labels[+Label::Status], why));
    });
    connect(&playback, &Playback::stopped, this, [this] {
        // trackOpening() shows the position slider again for the next track.
        setSliderShown(Slider::Position, false);
        m_face.setLabel(Label::Time, QString());
    });
    connect(&playback, &Playback::stateChanged, this, &FaceBinder::showLights);
    connect(&playback, &Playback::timeShown, this, &FaceBinder::showTime);
    // A hidden position slider is left alone; trackOpening() sets it to 0 before showing it.
    connect(&playback, &Playback::positionChanged, this, [this](float fraction) {
        // The knob under the mouse stays where the user holds it.
        if (m_face.sliders[+Slider::Position].visible && m_sliders.dragging() != +Slider::Position)
            setKnob(Slider::Position, fraction);
    });
    connect(&playback, &Playback::rateChanged, this,
            [this](float rate) { m_face.setLabel(Label::Rate, rateText(rate)); });
    connect(&playback, &Playback::balanceChanged, this,
            [this](float value) { m_face.setLabel(Label::Balance, balanceText(value)); });
    // One volume drives two sliders, the volume knob and the level bar, and the label.
    connect(&playback, &Playback::volumeChanged, this, [this](float level) {
        setKnob(Slider::Volume, level);
        m_face.setLabel(Label::Volume, volumeText(level));
        setKnob(Slider::Level, level);
    });
    // Here only the knob follows; the volume label and the level bar keep what they show.
    connect(&playback, &Playback::volumeFollowed, this, [this](float level) { setKnob(Slider::Volume, level); });
    connect(&playback, &Playback::levelsReset, this, [this] {
        const PlaybackState& st = m_playback.state();
        // These values go straight into the geometry, past Sliders::setSlider(). Level copies the
        // volume, as it does when the volume changes.
        m_face.sliderGeometry[+Slider::Position].value = 0;
        m_face.sliderGeometry[+Slider::Volume].value = st.volume;
        m_face.sliderGeometry[+Slider::Balance].value = st.balance;
        m_face.sliderGeometry[+Slider::Level].value = st.volume;
        m_face.sliderGeometry[+Slider::Rate].value = st.rateValue;
        // The knobs' numbers from the start, not only once a knob has moved.
        m_face.setLabel(Label::Volume, volumeText(st.volume));
        m_face.setLabel(Label::Balance, balanceText(st.balance));
        // The rate slider's value lies 0.5 below the rate itself: a knob at 0.5 means rate 1.0 and
        // reads "100%".
        m_face.setLabel(Label::Rate, rateText(st.rateValue + 0.5f));
    });

    // The track's header.
    connect(&info, &MediaInfo::audioFacts, this,
            [this](const QString& bitRate, const QString& freq, const QString& mode) {
                // The labels take the full text but the displays take a number, which is kept so
                // that repaint() can draw it again.
                m_bitRate = leadingNumber(bitRate);
                m_freq = leadingNumber(freq);
                m_face.setLabel(Label::BitRate, bitRate);
                m_text.showDisplay(Display::BitRate, m_bitRate);
                m_face.setLabel(Label::Frequency, freq);
                m_text.showDisplay(Display::Frequency, m_freq);
                m_face.setLabel(Label::Mode, mode);
            });

    // The clock.
    connect(&scheduler, &Scheduler::ticked, this, [this] {
        // Only with scrollName at 1 is the title drawn at every tick; otherwise it is drawn when a
        // track opens, is renamed, or a skin loads.
        if (m_cfg.scrollName == 1)
            m_text.showDisplay(Display::Title, m_playback.state().songName);
    });
    connect(&scheduler, &Scheduler::minuteShown, this, [this](const QTime& t) {
        m_face.setLabel(Label::Clock, clockLabelText(t, m_cfg.timeFmt));
        // The 0.0 carries no time; the time given by the scheduler goes into the label only.
        m_text.showDisplay(Display::Clock, 0.0);
    });
    connect(&scheduler, &Scheduler::dayShown, this, [this](const DayStrings& d) {
        m_face.setLabel(Label::Date, d.date);
        m_face.setLabel(Label::Weekday, d.weekday);
    });
    connect(&scheduler, &Scheduler::snoozeShown, this, [this](const QString& t) { m_face.setLabel(Label::Snooze, t); });
    connect(&scheduler, &Scheduler::statusShown, this, [this](const QString& t) {
        m_face.setLabel(Label::Status, fitLabelText(m_face.labels[+Label::Status], t));
    });

    // The cover and the playlist.
    connect(&cover, &CoverArt::pictureChanged, this, [this](const QImage& picture) {
        // The picture is stored before the notification, so whoever reacts to it finds the new one
        // in the face.
        m_face.cover.picture = picture;
        m_face.notify(Face::Part::Cover);
    });
    connect(&playlist, &PlaylistOps::listNamed, this,
            [this](const QString& name) { m_face.setLabel(Label::Playlist, name); });
    connect(&playlist, &PlaylistOps::countChanged, this,
            [this](int n) { m_face.setLabel(Label::Count, signedNumberText(n)); });
    connect(&playlist, &PlaylistOps::entriesLeftOut, this, [this](int n) {
        m_face.setLabel(Label::Status,
                        fitLabelText(m_face.labels[+Label::Status], QStringLiteral("%1 entries left out").arg(n)));
    });

    // The skin and its knobs.
    connect(&skin, &SkinLoader::loaded, this, [this] {
        // A new skin brings new elements, so the displays and lights are filled again from the
        // current state. CoverArt then learns whether this skin has a cover box, which decides if
        // pictures also go to the Now Playing window.
        repaint();
        showLights();
        m_cover.setCoverBox(m_face.cover.visible);
    });
    // moved only previews a position, through applySlider(); the jump itself happens on
    // positionChosen.
    connect(&sliders, &Sliders::moved, this, &FaceBinder::applySlider);
    connect(&sliders, &Sliders::positionChosen, this, [this](float value) {
        // Playback starts at a whole second: 0.5 of a 225 second song starts at 112.
        m_playback.playFrom(roundToInt32(double(wholeSeconds(value, m_playback.state().songLength))));
    });
}

void FaceBinder::clearAudioFacts()
{
    for (Label l : {Label::BitRate, Label::Frequency, Label::Mode})
        m_face.setLabel(l, QString());
    // The displays go blank with the labels: 0 draws blank cells.
    m_bitRate = m_freq = 0;
    // The remembered numbers must be zeroed as well, or the next skin load would draw the old
    // track's values again.
    m_text.showDisplay(Display::BitRate, 0.0);
    m_text.showDisplay(Display::Frequency, 0.0);
}

void FaceBinder::setKnob(Slider s, float value)
{
    m_sliders.setSlider(+s, value);
}

void FaceBinder::setSliderShown(Slider s, bool on)
{
    SliderElement& e = m_face.sliders[+s];
    // Listeners are told only about a real change.
    if (e.visible == on)
        return;
    e.visible = on;
    m_face.notify(Face::Part::Slider, +s);
}

void FaceBinder::trackOpening(const QString& name, int16_t number)
{
    setKnob(Slider::Position, 0);
    const SliderGeometry& s1 = m_face.sliderGeometry[+Slider::Position];
    // A position slider whose track has no width and no height stays hidden.
    if (s1.trackW + s1.trackH > 0)
        setSliderShown(Slider::Position, true);
    m_text.showDisplay(Display::Title, name);
    m_face.setLabel(Label::Title, name);
    showTrackNumber(number);
    // The last song's length must not stand beside another name; a start
    // that succeeds writes the new one.
    m_face.setLabel(Label::Length, QString());
    // The display takes the time from the playback state, whereas the time label waits for the
    // next timeShown.
    m_text.showDisplay(Display::Time, double(m_playback.state().timeShown));
}

void FaceBinder::showTime(int32_t seconds, bool remaining)
{
    // The minus sign for remaining time appears only in the label; the display gets the plain
    // number.
    m_face.setLabel(Label::Time, timeText(seconds, remaining));
    m_text.showDisplay(Display::Time, double(seconds));
}

void FaceBinder::applySlider(int n, float value)
{
    // n is the same number that +Slider gives. Nothing here seeks: a moved position knob changes
    // only what is shown.
    switch (Slider(n)) {
    case Slider::Position: {
        const PlaybackState& st = m_playback.state();
        const double len = st.songLength;
        qint64 a = wholeSeconds(value, len);
        double elapsed = roundEven(st.elapsed);
        // Playback is given the present time, not the target. This comes before the label and
        // display are written below, so that the target's time is what stays on view.
        m_playback.showTime(roundToInt32(st.showsRemaining ? len - elapsed : elapsed));
        // In remaining mode the preview shows what would remain at the target.
        qint64 shown = st.showsRemaining ? std::max<qint64>(0, qint64(roundEven(std::min(len, 9e15))) - a) : a;
        // For a 200 second song with the knob at 0.25, a is 50: elapsed mode shows 50 seconds,
        // remaining mode shows 150 with a minus sign.
        m_face.setLabel(Label::Time, timeText(shown, st.showsRemaining));
        m_text.showDisplay(Display::Time, double(shown));
        break;
    }
    case Slider::Volume:
        m_playback.setVolume(value); // the device, the volume label and the level bar
        break;
    case Slider::Balance:
        m_playback.setBalance(value);
        // The balanceChanged handler writes only the label, so the knob is placed here; the rate
        // below works the same way. Volume needs no such call because the volumeChanged handler
        // moves its knob.
        setKnob(Slider::Balance, value);
        break;
    case Slider::Rate:
        m_playback.setRate(value);
        setKnob(Slider::Rate, value);
        break;
    // The level bar only mirrors the volume, so moving it sets nothing.
    case Slider::Level: break;
    }
}

void FaceBinder::showLights()
{
    const PlaybackState& s = m_playback.state();
    // The index is the light's number, so the entries must keep the order of the Light values.
    // Entry 0 is a filler because lights count from 1. Playing and Stopped are opposites, while
    // Paused has a flag of its own and can be lit beside either.
    const bool on[Face::kLights + 1] = {
        false,
        s.stereo,          // Stereo
        !s.playing,        // Stopped
        s.paused,          // Paused
        s.playing,         // Playing
        s.intro,           // Intro
        s.stopAfterTrack,  // StopAfter
        s.repeat,          // Repeat
        s.repeatTo > 0,    // RepeatAB
        s.random,          // Random
        s.shuffle,         // Shuffle
        !s.intro,          // IntroOff
        !s.stopAfterTrack, // StopAfterOff
        !s.repeat,         // RepeatOff
        s.repeatTo == 0,   // RepeatABOff
        !s.random,         // RandomOff
        !s.shuffle,        // ShuffleOff
        s.mute,            // Mute
        !s.mute,           // MuteOff
    };
    for (int n = 1; n <= Face::kLights; ++n) {
        // Unchanged lights are skipped, so one state change notifies only the lights it affects.
        if (m_face.lights[n].visible == on[n])
            continue;
        m_face.lights[n].visible = on[n];
        m_face.notify(Face::Part::Light, n);
    }
}

void FaceBinder::repaint()
{
    // Values come from the playback state and the remembered audio numbers, so a skin changed in
    // mid-song shows the current track at once.
    const PlaybackState& st = m_playback.state();
    m_text.showDisplay(Display::Time, double(st.timeShown));
    m_text.showDisplay(Display::Track, double(st.current));
    m_text.showDisplay(Display::Clock, 0.0);
    m_text.showDisplay(Display::BitRate, m_bitRate);
    m_text.showDisplay(Display::Frequency, m_freq);
    m_text.showDisplay(Display::Title, st.songName);
    // The same form as the minute tick writes: a skin load must not flip it.
    m_face.setLabel(Label::Clock, clockLabelText(m_clock.now().time(), m_cfg.timeFmt));
}

void FaceBinder::showTrackNumber(int16_t n)
{
    // The label and the display show the same number and are written together to stay in step.
    m_face.setLabel(Label::Track, signedNumberText(n));
    m_text.showDisplay(Display::Track, double(n));
}

void FaceBinder::clearInf()
{
    // Nothing plays: no time, as after a stop (a lone ":" would stand in the title line).
    for (Label l : {Label::Time, Label::Track, Label::Length})
        m_face.setLabel(l, QString());
    clearAudioFacts();
    // Written directly instead of through setSliderShown(), so the notification goes out even when
    // the slider was already hidden.
    m_face.sliders[+Slider::Position].visible = false;
    m_face.notify(Face::Part::Slider, +Slider::Position);
}

void FaceBinder::labelClick(int n)
{
    // Clicks on labels other than the time and the title do nothing.
    if (n == +Label::Time)
        m_playback.toggleShowsRemaining();
    else if (n == +Label::Title)
        m_win.showTrackInfo();
}

bool FaceBinder::lightOn(Light l) const
{
    return m_face.lights[+l].visible;
}
bool FaceBinder::hasButton(Command c) const
{
    return m_face.at(c).visible;
}
const QString& FaceBinder::label(Label l) const
{
    return m_face.label(l);
}
float FaceBinder::sliderValue(Slider s) const
{
    return m_face.sliderGeometry[+s].value;
}

} // namespace tonvik
