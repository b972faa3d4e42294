/*
 * Drives the sound settings page through its own widgets and checks what reaches the filter, what
 * lands in the settings store and what a page shows. A widget change goes from SoundPage to
 * SoundControl, which applies the settings to a recording filter and stores them as text. The
 * fixture gives each page test a fresh store, filter and control. The last test needs none of
 * these and checks the geometry of the equalizer curve alone.
 */
#include "fakes/Fakes.h"
#include "platform/SoundFilter.h"
#include "playback/SoundControl.h"
#include "windows/EqCurve.h"
#include "windows/SoundPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace tonvik;

namespace {

// Keeps the last settings applied, so a test can compare them right after moving a control. The
// bool arguments are ignored.
struct HeardFilter : SoundFilter {
    void apply(const SoundSettings& s, bool) override { heard = s; }
    void albumGainAtNextTrack(bool) override {}
    SoundSettings heard;
};

// The order of the members matters: sound is built from store and filter, so both must be declared
// before it and outlive it.
struct Page : ::testing::Test {
    fakes::FakeSettingsStore store;
    HeardFilter filter;
    SoundControl sound{store, &filter};
};

// What the preset box shows: the chosen entry, or its placeholder without one.
QString shownPreset(const SoundPage& page)
{
    const QComboBox* box = page.presetBox();
    return box->currentIndex() >= 0 ? box->currentText() : box->placeholderText();
}

} // namespace

TEST_F(Page, EveryControlIsHeardAtOnceAndKept)
{
    SoundPage page(sound);
    // The enum value serves as the index, so the entries of the box must stand in the order of
    // ReplayGainMode.
    page.modeBox()->setCurrentIndex(int(ReplayGainMode::Automatic));
    page.preampBox()->setValue(-2.5);
    page.clipBox()->setCurrentIndex(int(ClipGuard::Limiter));
    page.eqOnBox()->setChecked(true);
    // Sliders hold whole numbers, so a gain is given in steps: 12 dB is 12 * kStepsPerDb.
    page.bandSlider(5)->setValue(12 * SoundPage::kStepsPerDb);
    page.eqPreampSlider()->setValue(-3 * SoundPage::kStepsPerDb);
    // The third value was not touched by any control and must still be 0.
    EXPECT_EQ(filter.heard.replayGain, (ReplayGainSettings{ReplayGainMode::Automatic, -2.5, 0, ClipGuard::Limiter}));
    EXPECT_TRUE(filter.heard.eq.on);
    EXPECT_EQ(filter.heard.eq.bandsDb[5], 12);
    EXPECT_EQ(filter.heard.eq.preampDb, -3);
    EXPECT_EQ(store.get(QStringLiteral("EqBands")), QStringLiteral("0,0,0,0,0,12,0,0,0,0"));
    // The mode is stored as its number, so renumbering the enum would change the meaning of
    // settings already saved.
    EXPECT_EQ(store.get(QStringLiteral("ReplayGain")), QStringLiteral("3"));

    // A page opened later shows what is stored.
    SoundPage again(sound);
    EXPECT_EQ(again.bandSlider(5)->value(), 12 * SoundPage::kStepsPerDb);
    EXPECT_EQ(again.modeBox()->currentIndex(), int(ReplayGainMode::Automatic));
}

TEST_F(Page, ThePresetBoxShowsTheCurveInUseWhenItOpens)
{
    const QString rock = QStringLiteral("5,4,3,1,-1,-1,1,3,4,5");
    const QString jazz = QStringLiteral("3,2,1,2,-1,-1,0,1,2,3");
    // Own presets share one string: a name, a colon and ten gains, with a semicolon between
    // presets.
    const QString mine = QStringLiteral("Mine:1,1,1,1,1,1,1,1,1,1;Level:0,0,0,0,0,0,0,0,0,0");
    // A stored name is shown if its preset still has the stored bands. Otherwise a preset with
    // those bands is shown, and failing that "Custom". "Level" has the same flat bands as "Flat",
    // so there the name decides.
    struct Case {
        const char* what;
        QString preset, bands, own, shown;
    } const cases[] = {
        {"a first start", {}, {}, {}, "Flat"},
        {"a built-in, in another case", "rock", rock, {}, "Rock"},
        {"the user's own", "Mine", "1,1,1,1,1,1,1,1,1,1", mine, "Mine"},
        {"an own one over the built-in with its bands", "Level", "0,0,0,0,0,0,0,0,0,0", mine, "Level"},
        {"bands moved by hand", {}, "0,0,0,0,0,12,0,0,0,0", {}, "Custom"},
        {"a name whose bands were changed", "Rock", "5,4,3,1,-1,-1,1,3,4,4.5", {}, "Custom"},
        {"a deleted preset's name", "Gone", jazz, mine, "Jazz"},
    };
    for (const Case& k : cases) {
        // The cases share one store and one SoundControl. Clearing the first and reloading the
        // second keeps a case from seeing the values before it.
        store.values.clear();
        store.set(QStringLiteral("EqPreset"), k.preset);
        store.set(QStringLiteral("EqBands"), k.bands);
        store.set(QStringLiteral("EqPresets"), k.own);
        sound.load();
        SoundPage page(sound);
        EXPECT_EQ(shownPreset(page).toStdString(), k.shown.toStdString()) << k.what;
    }
}

TEST_F(Page, PresetsAreChosenSavedAndDeleted)
{
    SoundPage page(sound);
    const int rock = page.presetBox()->findText(QStringLiteral("Rock"));
    ASSERT_GE(rock, 0);
    page.presetBox()->setCurrentIndex(rock);
    // Qt emits textActivated for a user's choice, not for setCurrentIndex, so the test has to emit
    // it itself.
    emit page.presetBox()->textActivated(QStringLiteral("Rock"));
    EXPECT_EQ(page.bandSlider(0)->value(), 5 * SoundPage::kStepsPerDb) << "the sliders show the preset";
    EXPECT_EQ(filter.heard.eq.preset, QStringLiteral("Rock"));
    // Band 3 of Rock is 1. Moving it to -4 gives the curve 5,4,3,-4,... that is saved as "Mine"
    // below.
    page.bandSlider(3)->setValue(-4 * SoundPage::kStepsPerDb);
    EXPECT_TRUE(filter.heard.eq.preset.isEmpty()) << "a band moved by hand: the curve is no preset's";
    EXPECT_EQ(shownPreset(page).toStdString(), "Custom");

    page.presetNameEdit()->setText(QStringLiteral("Mine"));
    QTest::mouseClick(page.savePresetButton(), Qt::LeftButton);
    ASSERT_GE(page.presetBox()->findText(QStringLiteral("Mine")), 0);
    EXPECT_EQ(page.presetBox()->currentText(), QStringLiteral("Mine"));
    EXPECT_TRUE(store.get(QStringLiteral("EqPresets")).startsWith(QStringLiteral("Mine:5,4,3,-4,")));

    QTest::mouseClick(page.deletePresetButton(), Qt::LeftButton);
    EXPECT_LT(page.presetBox()->findText(QStringLiteral("Mine")), 0);
    // "Mine" was the one own preset, so deleting it leaves an empty string, with no separator or
    // bare name behind.
    EXPECT_TRUE(store.get(QStringLiteral("EqPresets")).isEmpty());
}

TEST(EqCurve, PointsFollowTheGainsAndThePreamp)
{
    EqBands b{};
    b[0] = 12;
    b[9] = -12;
    b[5] = 6;
    // The height of 100 spans +12 dB at the top to -12 dB at the bottom. Band 0 is 12 - 6 = 6,
    // thus (12 - 6) / 24 * 100 = 25; band 5 comes to 0 and lies in the middle; band 9 would be -18
    // and is held at the edge.
    const auto pts = EqCurve::bandPoints(b, -6, QSizeF(300, 100));
    ASSERT_EQ(pts.size(), size_t(kEqBandCount));
    EXPECT_NEAR(pts[0].y(), 25, 1e-9) << "+12 lowered by the pre-amp to +6";
    EXPECT_NEAR(pts[5].y(), 50, 1e-9);
    EXPECT_NEAR(pts[9].y(), 100, 1e-9) << "below the scale: on its edge";
    for (size_t i = 1; i < pts.size(); ++i)
        EXPECT_GT(pts[i].x(), pts[i - 1].x());
    // The last point stays inside the width instead of lying on the right border.
    EXPECT_LT(pts[9].x(), 300);
}
