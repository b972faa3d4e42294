/*
 * Maps one SoundSettings value to controls and back. showSettings() copies the settings into the
 * controls under m_showing; a change to a mode, gain or on/off control runs store(), which reads
 * them all and hands the whole value to SoundControl. Choosing, saving and deleting presets call
 * SoundControl directly, and its changed signal refreshes the page. fillPresets() has to run
 * before showSettings(), which looks the selection up in the list.
 */
#include "windows/SoundPage.h"

#include "playback/SoundControl.h"
#include "windows/EqCurve.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tonvik {

namespace {

// Thousands are shortened: 16000 gives "16k", while 500 stays "500".
QString hzText(int hz)
{
    return hz >= 1000 ? QString::number(hz / 1000) + u'k' : QString::number(hz);
}

QDoubleSpinBox* gainBox(QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(-kGainRangeDb, kGainRangeDb);
    box->setSingleStep(0.5);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" dB"));
    return box;
}

// Rounds to the nearest step, halves away from zero: 3.5 dB is 35 steps, -0.25 dB is -3.
int steps(double db)
{
    return int(std::lround(db * SoundPage::kStepsPerDb));
}

double decibels(const QSlider* s)
{
    return double(s->value()) / SoundPage::kStepsPerDb;
}

} // namespace

SoundPage::SoundPage(SoundControl& sound, QWidget* parent) : QWidget(parent), m_sound(sound)
{
    // Scrolled within the window's designed size when the fonts are large.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(buildReplayGain());
    layout->addWidget(buildEqualizer(), 1);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The scroll area takes ownership of content here; it was made without a parent.
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    fillPresets();
    showSettings(m_sound.settings());
    // A preset saved or deleted elsewhere, or a setting read afresh.
    connect(&m_sound, &SoundControl::changed, this, [this] {
        fillPresets();
        showSettings(m_sound.settings());
    });
}

QWidget* SoundPage::buildReplayGain()
{
    auto* group = new QGroupBox(QStringLiteral("ReplayGain"), this);
    auto* grid = new QGridLayout(group);
    m_mode = new QComboBox(group);
    m_mode->setObjectName(QStringLiteral("replayGainMode"));
    // The entries stand in the numeric order of ReplayGainMode, as showSettings() and store() cast
    // between index and enum. The same holds for m_clip and ClipGuard.
    m_mode->addItems({QStringLiteral("Off"), QStringLiteral("Track gain"), QStringLiteral("Album gain"),
                      QStringLiteral("Automatic")});
    m_mode->setToolTip(QStringLiteral("Automatic: album gain while the list plays in order and the tracks beside "
                                      "share the album, track gain under shuffle"));
    m_rgPreamp = gainBox(group);
    m_fallback = gainBox(group);
    m_clip = new QComboBox(group);
    m_clip->addItems({QStringLiteral("Let it clip"), QStringLiteral("Lower the gain"), QStringLiteral("Soft limiter")});
    m_clip->setToolTip(QStringLiteral("Lower the gain: never past the tagged peak. Soft limiter: the gain is kept "
                                      "and loud passages are softened."));
    auto add = [&](const char* label, QWidget* field, int row, int column) {
        grid->addWidget(new QLabel(QLatin1String(label), group), row, column);
        grid->addWidget(field, row, column + 1);
    };
    add("Mode:", m_mode, 0, 0);
    add("Clipping:", m_clip, 0, 2);
    add("Pre-amp:", m_rgPreamp, 1, 0);
    add("Without tags:", m_fallback, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    for (QComboBox* box : {m_mode, m_clip})
        connect(box, &QComboBox::currentIndexChanged, this, &SoundPage::store);
    for (QDoubleSpinBox* box : {m_rgPreamp, m_fallback})
        connect(box, &QDoubleSpinBox::valueChanged, this, &SoundPage::store);
    return group;
}

// QSlider holds integers only, so the slider counts tenths of a dB: a single step is 5 or 0.5 dB,
// a page step 30 or 3 dB, and ticks stand 60 or 6 dB apart.
QSlider* SoundPage::makeGainSlider(Qt::Orientation o)
{
    auto* s = new QSlider(o, this);
    s->setRange(steps(-kGainRangeDb), steps(kGainRangeDb));
    s->setSingleStep(kStepsPerDb / 2);
    s->setPageStep(3 * kStepsPerDb);
    s->setTickInterval(6 * kStepsPerDb);
    s->setTickPosition(o == Qt::Vertical ? QSlider::TicksRight : QSlider::TicksBelow);
    s->setMinimumHeight(60);
    return s;
}

QWidget* SoundPage::buildEqualizer()
{
    auto* group = new QGroupBox(QStringLiteral("Equalizer"), this);
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(2);

    auto* top = new QHBoxLayout;
    m_eqOn = new QCheckBox(QStringLiteral("On"), group);
    m_preset = new QComboBox(group);
    m_preset->setObjectName(QStringLiteral("eqPreset"));
    m_preset->setPlaceholderText(QStringLiteral("Custom")); // bands that are no preset's
    m_presetName = new QLineEdit(group);
    m_presetName->setPlaceholderText(QStringLiteral("Name"));
    m_save = new QPushButton(QStringLiteral("Save"), group);
    m_delete = new QPushButton(QStringLiteral("Delete"), group);
    top->addWidget(m_eqOn);
    top->addWidget(new QLabel(QStringLiteral("Preset:"), group));
    top->addWidget(m_preset, 1);
    top->addWidget(m_presetName, 1);
    top->addWidget(m_save);
    top->addWidget(m_delete);
    layout->addLayout(top);

    m_curve = new EqCurve(group);
    layout->addWidget(m_curve);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(0);
    m_eqPreamp = makeGainSlider(Qt::Vertical);
    grid->addWidget(m_eqPreamp, 0, 0, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("Pre-amp"), group), 1, 0, Qt::AlignHCenter);
    connect(m_eqPreamp, &QSlider::valueChanged, this, &SoundPage::store);
    // Column 0 is the pre-amp's, so band i sits in column i + 1.
    for (int i = 0; i < kEqBandCount; ++i) {
        QSlider* s = makeGainSlider(Qt::Vertical);
        s->setToolTip(hzText(kEqBandHz[size_t(i)]) + QStringLiteral(" Hz"));
        m_bands[size_t(i)] = s;
        grid->addWidget(s, 0, i + 1, Qt::AlignHCenter);
        grid->addWidget(new QLabel(hzText(kEqBandHz[size_t(i)]), group), 1, i + 1, Qt::AlignHCenter);
        connect(s, &QSlider::valueChanged, this, &SoundPage::store);
    }
    layout->addLayout(grid, 1);

    connect(m_eqOn, &QCheckBox::toggled, this, &SoundPage::store);
    // textActivated comes from the user's choice alone, so setCurrentIndex() in showSettings()
    // does not choose the preset again.
    connect(m_preset, &QComboBox::textActivated, this, [this](const QString& name) {
        m_sound.choosePreset(name);
        // A preset that is not built in puts its name in the box, ready for Save or Delete; a
        // built-in one empties it.
        m_presetName->setText(EqPresets::isBuiltIn(name) ? QString() : name);
    });
    connect(m_save, &QPushButton::clicked, this, [this] { m_sound.savePreset(m_presetName->text()); });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        // A typed name wins; a blank one, spaces included, means the preset selected in the list.
        // The name box is cleared only if the removal succeeded.
        const QString name = m_presetName->text().trimmed().isEmpty() ? m_preset->currentText() : m_presetName->text();
        if (m_sound.removePreset(name))
            m_presetName->clear();
    });
    return group;
}

void SoundPage::fillPresets()
{
    // Clearing and refilling can move the current index, so the box is kept silent. The old
    // selection is not restored here; showSettings() must follow.
    const QSignalBlocker block(m_preset);
    m_preset->clear();
    m_preset->addItems(m_sound.presets().names());
}

void SoundPage::showSettings(const SoundSettings& s)
{
    // The setters below emit change signals. Without the flag the first would run store() while
    // later controls still hold old values, and those would overwrite the settings.
    m_showing = true;
    m_mode->setCurrentIndex(int(s.replayGain.mode));
    m_rgPreamp->setValue(s.replayGain.preampDb);
    m_fallback->setValue(s.replayGain.fallbackDb);
    m_clip->setCurrentIndex(int(s.replayGain.clip));
    m_eqOn->setChecked(s.eq.on);
    m_eqPreamp->setValue(steps(s.eq.preampDb));
    for (int i = 0; i < kEqBandCount; ++i)
        m_bands[size_t(i)]->setValue(steps(s.eq.bandsDb[size_t(i)]));
    const QString shown = m_sound.presets().holding(s.eq.bandsDb, s.eq.preset);
    // findText() ignores case here and gives -1 for a name not in the list, which leaves nothing
    // selected and shows the placeholder.
    m_preset->setCurrentIndex(m_preset->findText(shown, Qt::MatchFixedString));
    m_delete->setEnabled(m_sound.presets().own().size() > 0);
    m_curve->setBands(s.eq.bandsDb, s.eq.preampDb, s.eq.on);
    m_showing = false;
}

void SoundPage::store()
{
    if (m_showing)
        return;
    // Starts from the settings in force, so whatever has no control on this page is carried over.
    SoundSettings s = m_sound.settings();
    // A box without a selection has index -1, which counts as entry 0.
    s.replayGain.mode = ReplayGainMode(std::max(0, m_mode->currentIndex()));
    s.replayGain.preampDb = m_rgPreamp->value();
    s.replayGain.fallbackDb = m_fallback->value();
    s.replayGain.clip = ClipGuard(std::max(0, m_clip->currentIndex()));
    s.eq.on = m_eqOn->isChecked();
    s.eq.preampDb = decibels(m_eqPreamp);
    // Read into a separate array, so the new bands can be compared with the old before replacing
    // them. The comparison is exact: a slider moved from 35 to 36 turns 3.5 dB into 3.6 and drops
    // the preset's name.
    EqBands bands{};
    for (int i = 0; i < kEqBandCount; ++i)
        bands[size_t(i)] = decibels(m_bands[size_t(i)]);
    // Bands moved by hand are no preset's any more.
    if (bands != s.eq.bandsDb)
        s.eq.preset.clear();
    s.eq.bandsDb = bands;
    m_sound.set(s);
    m_curve->setBands(s.eq.bandsDb, s.eq.preampDb, s.eq.on);
}

} // namespace tonvik
