/*
 * Checks how sound settings are chosen, kept within range, stored and passed on to the filter,
 * without playing anything. The first tests take the album gain rule and the preset list on their
 * own. The later ones run SoundControl between a fake settings store and a filter that records
 * what it is given: a change goes to the filter and the store, and a load reads the store and goes
 * to the filter. Band checks use a single raised band, so one number tells whether a value was
 * held in range.
 */
#include "fakes/Fakes.h"
#include "playback/EqPresets.h"
#include "playback/ReplayGainChoice.h"
#include "playback/SoundControl.h"
#include "playlist/Playlist.h"
#include "platform/SoundFilter.h"

#include <gtest/gtest.h>

using namespace tonvik;

namespace {

// Keeps the latest settings and counts the calls, so a test can tell a repeated call from none.
// The choice for a queued track has its own flag, apart from the one applied at once.
struct RecordingFilter : SoundFilter {
    void albumGainAtNextTrack(bool album) override { queued = album; }
    bool queued = false;
    void apply(const SoundSettings& s, bool album) override
    {
        last = s;
        albumGain = album;
        ++calls;
    }
    SoundSettings last;
    bool albumGain = false;
    int calls = 0;
};

// A curve that is flat except for the band at index 5.
EqBands bands(double b5)
{
    EqBands b{};
    b[5] = b5;
    return b;
}

} // namespace

// One neighbour of the same album is enough, on either side. Names are compared without regard to
// case or outer blanks, a blank name matches nothing, and shuffle rules album gain out even
// between two matching neighbours.
TEST(ReplayGainChoice, AlbumGainInOrderWithANeighbourOfTheSameAlbum)
{
    struct Case {
        bool shuffle;
        const char *album, *previous, *next;
        bool wantAlbum;
    } cases[] = {
        {false, "Kind of Blue", "Kind of Blue", "", true},
        {false, "Kind of Blue", "", " kind of blue ", true}, // the tag as typed elsewhere
        {false, "Kind of Blue", "Other", "Other", false},    // a lone track among others
        {true, "Kind of Blue", "Kind of Blue", "Kind of Blue", false},
        {false, "", "", "", false}, // no album tag: entries without one are no album
        {false, " ", " ", "", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2 / %3").arg(k.album, k.previous, k.next).toStdString());
        EXPECT_EQ(albumGainFor({k.shuffle, QString::fromUtf8(k.album), QString::fromUtf8(k.previous),
                                QString::fromUtf8(k.next)}),
                  k.wantAlbum);
    }
}

TEST(EqPresets, UsersOwnAreSavedReplacedAndDeletedButBuiltInsStay)
{
    EqPresets p;
    EXPECT_FALSE(p.save(QStringLiteral("rock"), bands(3))) << "a built-in's name, in any case";
    EXPECT_FALSE(p.save(QStringLiteral("  "), bands(3)));
    EXPECT_FALSE(p.remove(QStringLiteral("Flat")));
    ASSERT_TRUE(p.save(QStringLiteral("Mine"), bands(30)));
    EXPECT_EQ(p.find(QStringLiteral("mine")).value()[5], 12) << "held within the sliders' range";
    // The name is trimmed and matched in any case, so this replaces "Mine" and its spelling
    // becomes "MINE".
    ASSERT_TRUE(p.save(QStringLiteral("MINE "), bands(-2)));
    EXPECT_EQ(p.own().size(), 1u) << "saving over the same name replaces it";
    EXPECT_EQ(p.names().last(), QStringLiteral("MINE"));
    // The built-in Flat has all bands at zero, as a value-initialised EqBands has.
    EXPECT_EQ(p.find(QStringLiteral("Flat")).value(), EqBands{});
    EXPECT_TRUE(p.remove(QStringLiteral("mine")));
    EXPECT_FALSE(p.find(QStringLiteral("Mine")));
}

TEST(EqPresets, TextKeepsAnyNameAndSkipsDamagedEntries)
{
    EqPresets p;
    // The name holds the characters that part entries, names and values in the stored text (; :
    // ,), so toText() has to escape them for the name to come back whole.
    const QString odd = QStringLiteral("a;b:c,d=é 100%");
    ASSERT_TRUE(p.save(odd, bands(4.5)));
    ASSERT_TRUE(p.save(QStringLiteral("Two"), bands(-1)));
    const EqPresets back = EqPresets::fromText(p.toText());
    ASSERT_EQ(back.own().size(), 2u);
    EXPECT_EQ(back.own()[0].name, odd);
    EXPECT_EQ(back.find(odd).value(), bands(4.5));

    // In turn: no colon, too few values, a value that is not a number, a built-in's name, then one
    // good entry followed by empty ones. A bad entry is dropped alone and reading goes on after
    // it.
    const EqPresets damaged = EqPresets::fromText(QStringLiteral(
        "nocolon;Short:1,2,3;NaN:nan,0,0,0,0,0,0,0,0,0;Flat:1,1,1,1,1,1,1,1,1,1;Good:0,0,0,0,0,7,0,0,0,0;;"));
    ASSERT_EQ(damaged.own().size(), 1u) << damaged.toText().toStdString();
    EXPECT_EQ(damaged.own()[0].name, QStringLiteral("Good"));
}

TEST(SoundControl, StoredSettingsReadBackAndSpoiltOnesAreDefaults)
{
    fakes::FakeSettingsStore store;
    RecordingFilter filter;
    {
        // The scope ends this object before the next one loads, so what is read back can have come
        // only through the store.
        SoundControl sound(store, &filter);
        SoundSettings s;
        s.replayGain = {ReplayGainMode::Album, -3.5, 2, ClipGuard::Limiter};
        s.eq.on = true;
        s.eq.preampDb = -4;
        s.eq.bandsDb = bands(20); // past the range: held at +12
        sound.set(s);
        EXPECT_EQ(filter.last.eq.bandsDb[5], 12) << "heard at once, within range";
        // Saving also makes the preset the chosen one, which is why its name comes back as
        // eq.preset after the load.
        ASSERT_TRUE(sound.savePreset(QStringLiteral("Loud 1k")));
    }
    SoundControl again(store, &filter);
    again.load();
    const SoundSettings& s = again.settings();
    EXPECT_EQ(s.replayGain, (ReplayGainSettings{ReplayGainMode::Album, -3.5, 2, ClipGuard::Limiter}));
    EXPECT_TRUE(s.eq.on);
    EXPECT_EQ(s.eq.preampDb, -4);
    EXPECT_EQ(s.eq.bandsDb, bands(12));
    EXPECT_EQ(s.eq.preset, QStringLiteral("Loud 1k"));
    EXPECT_EQ(again.presets().find(QStringLiteral("Loud 1k")).value(), bands(12));
    EXPECT_EQ(filter.last, s) << "a load is heard too";

    for (const char* key : {"ReplayGain", "ReplayGainPreamp", "ReplayGainFallback", "ReplayGainClip", "Equalizer",
                            "EqPreamp", "EqBands", "EqPresets"})
        store.set(QLatin1String(key), QStringLiteral("9x;%%:"));
    // These two replace the plain rubbish with text that does parse as a number but is still no
    // usable value: an infinite preamp and a mode out of range.
    store.set(QStringLiteral("ReplayGainPreamp"), QStringLiteral("inf"));
    store.set(QStringLiteral("ReplayGain"), QStringLiteral("4"));
    // The filter may be null; loading then just fills the settings.
    SoundControl spoilt(store, nullptr);
    spoilt.load();
    SoundSettings want;
    want.eq.preset = QStringLiteral("Loud 1k"); // a name is any text
    EXPECT_EQ(spoilt.settings(), want);
    EXPECT_TRUE(spoilt.presets().own().empty());
}

TEST(SoundControl, PresetChoiceAndTheAutomaticModeReachTheFilter)
{
    fakes::FakeSettingsStore store;
    RecordingFilter filter;
    SoundControl sound(store, &filter);
    ASSERT_TRUE(sound.choosePreset(QStringLiteral("bass boost")));
    EXPECT_EQ(filter.last.eq.bandsDb, EqPresets().find(QStringLiteral("Bass boost")).value());
    EXPECT_FALSE(sound.choosePreset(QStringLiteral("none such")));

    SoundSettings s = sound.settings();
    s.replayGain.mode = ReplayGainMode::Automatic;
    sound.set(s);
    // Choosing the automatic mode does not turn album gain on by itself; that waits for a track to
    // start among its neighbours.
    EXPECT_FALSE(filter.albumGain);
    Playlist pl;
    // Entries 0 and 1 share an album and entry 2 stands alone.
    for (const char* album : {"A", "A", "B"}) {
        pl.append(QStringLiteral("x"), QStringLiteral("/x.flac"));
        EntryTags tags;
        tags.album = QLatin1String(album);
        pl.setTags(pl.count() - 1, tags);
    }
    // The last argument is true for playing in order, the opposite sense of the shuffle flag in
    // the rule's own test above.
    sound.trackStarting(pl, 1, true);
    EXPECT_TRUE(filter.albumGain) << "in order, beside another of its album";
    const int calls = filter.calls;
    // Entry 0 has its album mate after it instead of before, so the choice is again album gain and
    // the filter has nothing new to hear.
    sound.trackStarting(pl, 0, true);
    EXPECT_EQ(filter.calls, calls) << "the same choice is not sent again";
    sound.trackStarting(pl, 1, false);
    EXPECT_FALSE(filter.albumGain) << "shuffled";
    // Turns album gain on again, so that the next start has something to switch off.
    sound.trackStarting(pl, 1, true);
    sound.trackStarting(pl, 2, true);
    EXPECT_FALSE(filter.albumGain) << "alone of its album";
    sound.trackQueued(pl, 0, true);
    EXPECT_TRUE(filter.queued) << "a gapless next: told for its start";
}
