#pragma once
// The preferences' "Sound" page: ReplayGain, the equalizer and its presets.
// Every control takes effect on the playing sound at once.
#include "platform/SoundSettings.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace tonvik {
class EqCurve;
class SoundControl;

class SoundPage : public QWidget {
    Q_OBJECT
public:
    explicit SoundPage(SoundControl& sound, QWidget* parent = nullptr);

    // The controls, for the tests.
    QComboBox* modeBox() const { return m_mode; }
    QDoubleSpinBox* preampBox() const { return m_rgPreamp; }
    QDoubleSpinBox* fallbackBox() const { return m_fallback; }
    QComboBox* clipBox() const { return m_clip; }
    QCheckBox* eqOnBox() const { return m_eqOn; }
    QComboBox* presetBox() const { return m_preset; }
    QLineEdit* presetNameEdit() const { return m_presetName; }
    QPushButton* savePresetButton() const { return m_save; }
    QPushButton* deletePresetButton() const { return m_delete; }
    QSlider* eqPreampSlider() const { return m_eqPreamp; }
    QSlider* bandSlider(int i) const { return m_bands[size_t(i)]; }
    EqCurve* curve() const { return m_curve; }

    // Slider steps per dB.
    static constexpr int kStepsPerDb = 10;

private:
    QWidget* buildReplayGain();
    QWidget* buildEqualizer();
    QSlider* makeGainSlider(Qt::Orientation o);
    void showSettings(const SoundSettings& s); // the controls follow the settings
    void fillPresets();
    void store(); // the controls become the settings

    SoundControl& m_sound;
    QComboBox* m_mode = nullptr;
    QDoubleSpinBox* m_rgPreamp = nullptr;
    QDoubleSpinBox* m_fallback = nullptr;
    QComboBox* m_clip = nullptr;
    QCheckBox* m_eqOn = nullptr;
    QComboBox* m_preset = nullptr;
    QLineEdit* m_presetName = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
    QSlider* m_eqPreamp = nullptr;
    std::array<QSlider*, kEqBandCount> m_bands{};
    EqCurve* m_curve = nullptr;
    bool m_showing = false; // filling the controls: their handlers store nothing
};

} // namespace tonvik
