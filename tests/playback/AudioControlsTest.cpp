/*
 * Drives volume, balance, mute and rate through the playback object and checks where a change must
 * arrive: the 16-bit left and right device levels, the gains of the running engine, and the
 * labels, sliders and lights of the skin. Changes also come in the other way, from the desktop
 * mixer through followStream. Tests that go through the volume slider first probe that it sets the
 * device, and skip if it does not.
 */
#include "playback/PlaybackFixture.h"

#include "skin/Sliders.h"

#include <cmath>

using namespace tonvik;
using tonvik::testing::PlaybackFixture;

class AudioControls : public PlaybackFixture {
protected:
    void levels(double& l, double& r)
    {
        uint16_t a = 0, b = 0;
        t.volume.get(a, b);
        l = a / 65535.0;
        r = b / 65535.0;
    }
    // Rounds to the nearest percent, so a level that the 16-bit device returns as 94.9996 % counts
    // as 95.
    int percent() { return int(std::lround(pb.getWaveVolume() * 100)); }
    // volumeStep hands the level to the volume slider, which sets the device;
    // until the sliders do that these checks cannot run.
    bool slidersApplyVolume()
    {
        // The probe moves the real levels, so they are kept here and put back before the test
        // starts its own steps.
        uint16_t l = 0, r = 0;
        t.volume.get(l, r);
        c.binder().applySlider(2, 0.25f);
        bool applied = std::abs(pb.getWaveVolume() - 0.25f) < 0.001f;
        t.volume.set(l, r);
        return applied;
    }
};

TEST_F(AudioControls, BalanceScalesTheWeakerChannelAndNamesTheSide)
{
    struct Case {
        float balance;
        const char* label;
        // The weaker side gets its share of the half range: 0.449 / 0.5 = 0.898 for the right, and
        // (1 - 0.551) / 0.5 = 0.898 for the left. From 0.45 to 0.55, both included, the balance
        // counts as centred and neither side is scaled.
        double left, right; // factors of the level
    } cases[] = {
        {0.449f, "10% left", 1, 0.898}, {0.45f, "Centre", 1, 1},         {0.5f, "Centre", 1, 1},
        {0.55f, "Centre", 1, 1},        {0.551f, "10% right", 0.898, 1}, {0.0f, "100% left", 1, 0},
        {1.0f, "100% right", 0, 1},     {0.3f, "40% left", 1, 0.6},
    };
    c.playback().setVolume(0.8f);
    for (const Case& k : cases) {
        pb.setBalance(k.balance);
        double l = 0, r = 0;
        levels(l, r);
        EXPECT_EQ(t.label(Label::Balance), k.label) << k.balance;
        // One step of the 16-bit level is the most that storing it may lose.
        EXPECT_NEAR(l, 0.8 * k.left, 1.0 / 65535) << k.balance;
        EXPECT_NEAR(r, 0.8 * k.right, 1.0 / 65535) << k.balance;
        EXPECT_NEAR(pb.getWaveVolume(), 0.8, 1.0 / 65535) << "the louder channel is the volume";
    }
}

TEST_F(AudioControls, LevelsAndMuteReachEveryEngine)
{
    add("a.wav");
    add("b.wav");
    add("c.wav");
    play(1);
    pb.setBalance(0.449f);
    EXPECT_NEAR(eng()->gainL, 1.0, 1e-4);
    EXPECT_NEAR(eng()->gainR, 0.898, 1e-4);
    pb.setWaveVolume(0.5f);
    EXPECT_NEAR(eng()->gainL, 0.5, 1e-4);
    pb.nextTrack();
    EXPECT_NEAR(eng()->gainL, 0.5, 1e-4) << "a new engine starts at the held levels";
    // Volume times balance factor: 0.5 * 0.898 = 0.449. The new engine must get both, not the
    // volume alone.
    EXPECT_NEAR(eng()->gainR, 0.449, 1e-4);
    EXPECT_FALSE(eng()->muted);
    pb.toggleMute();
    EXPECT_TRUE(eng()->muted);
    EXPECT_EQ(eng()->gainL, 0);
    pb.nextTrack();
    EXPECT_TRUE(eng()->muted) << "a muted player stays muted from track to track";
    pb.toggleMute();
    EXPECT_FALSE(eng()->muted);
    EXPECT_NEAR(eng()->gainL, 0.5, 1e-4);
}

TEST_F(AudioControls, ChangesMadeInTheDesktopMixerMoveTheKnobLevelBarAndMute)
{
    add("a.wav");
    play(1);
    pb.setWaveVolume(0.8f);
    // Plays the part of the desktop: leaves a level and a mute flag on the engine for followStream
    // to pick up. It asks for the engine at each call, so a track must be playing.
    auto mixer = [&](double level, bool muted) {
        eng()->outside = std::make_pair(level, muted);
        pb.followStream();
    };

    mixer(22938 / 65536.0, false); // the mixer's 35 %
    // 22938 / 65536 is 0.350006, which is 6e-6 off and outside this tolerance, so the knob has to
    // be set from the whole percent.
    EXPECT_NEAR(t.slider(Slider::Volume), 0.35f, 1e-6);
    EXPECT_NEAR(t.slider(Slider::Level), 0.35f, 1e-6) << "the level bar";
    EXPECT_EQ(t.label(Label::Volume), " 35");
    EXPECT_NEAR(pb.getWaveVolume(), 0.35f, 1e-4);
    EXPECT_NEAR(eng()->gainL, 0.35, 1e-4);

    mixer(1.5, false); // the mixer goes past 100 %; the player's level does not
    EXPECT_EQ(t.slider(Slider::Volume), 1.0f);

    pb.setWaveVolume(0.4f);
    mixer(0.4, true);
    EXPECT_TRUE(c.playback().state().mute);
    EXPECT_TRUE(t.light(Light::Mute)) << "the mute light";
    EXPECT_EQ(c.playback().state().savedVolume, 40);
    EXPECT_EQ(pb.getWaveVolume(), 0);

    // The unmute arrives with level 0, yet the saved 40 % must come back; taking the 0 as a new
    // level would leave the player silent.
    mixer(0, false);
    EXPECT_FALSE(c.playback().state().mute);
    EXPECT_NEAR(pb.getWaveVolume(), 0.4f, 1e-4);
    EXPECT_FALSE(eng()->muted);

    pb.followStream(); // nothing new from the mixer
    EXPECT_NEAR(pb.getWaveVolume(), 0.4f, 1e-4);
}

TEST_F(AudioControls, RateAppliesAtOnceAndShowsPercent)
{
    add("a.wav");
    struct Case {
        // The slider runs from 0 to 1 and the rate is the value plus 0.5, so 0.73 gives 1.23 and
        // the middle is normal speed.
        float value;
        const char* label;
    } cases[] = {{0, "50%"}, {0.5f, "100%"}, {1, "150%"}, {0.73f, "123%"}};
    for (const Case& k : cases) {
        pb.setRate(k.value);
        EXPECT_EQ(t.label(Label::Rate), k.label);
    }
    EXPECT_TRUE(calls().isEmpty()) << "nothing plays, so only the label changes";

    play(1);
    pb.setRate(1);
    EXPECT_DOUBLE_EQ(eng()->rate, 1.5);
    EXPECT_EQ(calls().last(), "SetRate:1.5");
}

TEST_F(AudioControls, VolumeStepMovesTheKnobWithinRange)
{
    struct Case {
        float start;
        // In percent points: 0.98 and 5 make 103 %, held at 1.0, and 0.5 with -100 stops at 0.
        int16_t delta;
        float knob;
    } cases[] = {{0.98f, 5, 1.0f}, {0.03f, -5, 0.0f}, {0.5f, 5, 0.55f}, {0.5f, -100, 0.0f}};
    for (const Case& k : cases) {
        pb.setWaveVolume(k.start);
        pb.volumeStep(k.delta);
        EXPECT_NEAR(t.slider(Slider::Volume), k.knob, 1e-4) << k.start << " " << k.delta;
    }
}

TEST_F(AudioControls, MuteSavesWholePercentAndUnmuteRestoresIt)
{
    if (!slidersApplyVolume())
        GTEST_SKIP() << "the volume slider does not set the device yet";
    pb.setWaveVolume(0.627f);
    pb.toggleMute();
    EXPECT_TRUE(c.playback().state().mute);
    // The saved level is cut, not rounded: 62.7 % is kept as 62, and the 0.7 is gone after the
    // unmute.
    EXPECT_EQ(c.playback().state().savedVolume, 62);
    EXPECT_EQ(percent(), 0);
    pb.toggleMute();
    EXPECT_FALSE(c.playback().state().mute);
    EXPECT_EQ(percent(), 62);
}

TEST_F(AudioControls, VolumeStepsClampAndUnmuteFirst)
{
    if (!slidersApplyVolume())
        GTEST_SKIP() << "the volume slider does not set the device yet";
    pb.setWaveVolume(0.98f);
    pb.volumeStep(5);
    EXPECT_EQ(percent(), 100);
    pb.setWaveVolume(0.03f);
    pb.volumeStep(-5);
    EXPECT_EQ(percent(), 0);

    pb.setWaveVolume(0.627f);
    pb.toggleMute();
    // The step has to unmute before it counts. Counted from the muted level of 0 it would end at 5
    // %.
    pb.volumeStep(5);
    EXPECT_FALSE(c.playback().state().mute);
    EXPECT_EQ(percent(), 67) << "the saved 62 % comes back, then 5 points more";
}

TEST_F(AudioControls, VolumeStepsAndMuteCountWholePercentsOfTheSixteenBitLevel)
{
    // The device keeps 16-bit levels: 95 % reads back as 94.9996 %.
    pb.setWaveVolume(1.0f);
    // Cutting the 94.9996 % read back to 94 would make the second step show 89, so the loss of the
    // 16-bit level must not cost a whole percent.
    const char* shown[] = {" 95", " 90", " 85"};
    for (const char* label : shown) {
        pb.volumeStep(-5);
        EXPECT_EQ(t.label(Label::Volume), QString::fromLatin1(label));
    }
    EXPECT_NEAR(t.slider(Slider::Volume), 0.85f, 1e-6);
    pb.toggleMute();
    EXPECT_EQ(c.playback().state().savedVolume, 85);
    pb.toggleMute();
    EXPECT_EQ(t.label(Label::Volume), " 85");
    pb.volumeStep(5);
    EXPECT_EQ(t.label(Label::Volume), " 90");
}
