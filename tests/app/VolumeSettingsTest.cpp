/*
 * Checks that volume and mute pass correctly between the settings store and the sound output, at
 * start-up and across a restart. Levels run from 0 to 65535, while the volume remembered for
 * unmuting is a percentage. The first test feeds stored texts to startUp(), good and spoilt; the
 * second lets one player save and a new one load.
 */
#include "app/Lifecycle.h"
#include "fakes/TestPlayer.h"
#include "playback/Playback.h"

#include <gtest/gtest.h>

using namespace tonvik;

namespace {

const char kSkin[] = "Tonvik Skin, x\n10,10,10,10,10,10\n,\n0,0,0,0,0,0,0,0\nE\n";

uint16_t level(fakes::TestPlayer& t)
{
    uint16_t l = 0, r = 0;
    t.volume.get(l, r);
    EXPECT_EQ(l, r) << "the balance starts at the centre";
    return l;
}

} // namespace

TEST(VolumeSettings, StartTakesTheStoredLevelAndMute)
{
    struct Case {
        // A case without a volume stores none of the three keys.
        const char *volume, *mute, *saved; // nullptr: not stored
        uint16_t level;
        bool muted;
        // Numbers out of range are clamped: "99999" becomes 65535, "250" becomes 100 and "-4"
        // becomes 0.
        int16_t savedPercent;
    } cases[] = {
        {nullptr, nullptr, nullptr, 65535, false, 0}, // a first start is at full scale
        {"39321", "0", "0", 39321, false, 0},         {"0", "1", "56", 0, true, 56},
        {"99999", "0", "250", 65535, false, 100},     {"-4", "", "-3", 0, false, 0},
        {"loud", "yes", "x", 65535, false, 0}, // a spoilt value is the default
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.volume ? k.volume : "none");
        fakes::TestPlayer t;
        t.write("default.skin", kSkin);
        if (k.volume) {
            t.settings.set("Volume", k.volume);
            t.settings.set("Mute", k.mute);
            t.settings.set("MuteVolume", k.saved);
        }
        t.p().lifecycle().startUp(QString(), false);
        EXPECT_EQ(level(t), k.level);
        EXPECT_EQ(t.p().playback().state().mute, k.muted);
        EXPECT_EQ(t.p().playback().state().savedVolume, k.savedPercent);
        // The knob runs from 0 to 1, so 39321 stands at 0.6.
        EXPECT_NEAR(t.slider(Slider::Volume), k.level / 65535.0, 1e-6) << "the knob";
    }
}

TEST(VolumeSettings, LoweredAndMutedLevelSurvivesARestartAndUnmutesToIt)
{
    QMap<QString, QString> stored;
    {
        fakes::TestPlayer t;
        t.write("default.skin", kSkin);
        t.p().lifecycle().startUp(QString(), false);
        // Four steps of 5 percent bring full scale down to 80 percent, which the last check
        // expects back after unmuting.
        for (int i = 0; i < 4; ++i)
            t.p().playback().volumeStep(-5);
        t.p().playback().toggleMute();
        t.p().lifecycle().shutDown();
        // Copied before the first player is destroyed; this map is all that the second one takes
        // over.
        stored = t.settings.values;
    }
    fakes::TestPlayer t;
    t.write("default.skin", kSkin);
    t.settings.values = stored;
    t.p().lifecycle().startUp(QString(), false);
    EXPECT_TRUE(t.p().playback().state().mute);
    EXPECT_EQ(level(t), 0);
    t.p().playback().toggleMute();
    EXPECT_FALSE(t.p().playback().state().mute);
    EXPECT_NEAR(t.p().playback().getWaveVolume(), 0.80f, 1e-4);
}
