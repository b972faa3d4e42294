#pragma once
// The one place that knows which label, display, slider and light of the
// face shows what: it listens to the player's subsystems and writes the face,
// and answers the questions the logic has about the face.
#include "skin/FaceRoles.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace tonvik {
struct Config;
struct DayStrings;
class WindowHooks;
class BitmapText;
class Clock;
class CoverArt;
class Face;
class MediaInfo;
class Playback;
class PlaylistOps;
class Scheduler;
class SkinLoader;
class Sliders;

class FaceBinder : public QObject {
    Q_OBJECT
public:
    FaceBinder(Face& face, const Config& cfg, Clock& clock, Playback& playback, Scheduler& scheduler, MediaInfo& info,
               CoverArt& cover, PlaylistOps& playlist, BitmapText& text, Sliders& sliders, SkinLoader& skin,
               WindowHooks& win);

    // The lights from the playback state.
    void showLights();
    // The face repaint: redraws the displays and refreshes the clock label.
    void repaint();
    // Start-up: the track's labels empty and the position knob hidden.
    void clearInf();
    // The entry number the track label and display show.
    void showTrackNumber(int16_t n);
    // A click on a label: the time switches between elapsed and remaining,
    // the title opens the Track Info window.
    void labelClick(int n);

    bool lightOn(Light l) const;
    bool hasButton(Command c) const; // the skin shows a button that sends it
    const QString& label(Label l) const;
    float sliderValue(Slider s) const;

    // What a value of slider n does: the position preview, the volume, the
    // balance, the rate.
    void applySlider(int n, float value);

private:
    void clearAudioFacts(); // bit-rate, frequency and mode go blank together
    void trackOpening(const QString& name, int16_t number);
    void showTime(int32_t seconds, bool remaining);
    void setKnob(Slider s, float value);
    void setSliderShown(Slider s, bool on);

    Face& m_face;
    const Config& m_cfg;
    Clock& m_clock;
    Playback& m_playback;
    CoverArt& m_cover;
    BitmapText& m_text;
    Sliders& m_sliders;
    WindowHooks& m_win;
    double m_bitRate = 0, m_freq = 0; // what the bit-rate and frequency displays show
};

} // namespace tonvik
