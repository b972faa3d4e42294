// The muted-desktop guard against a private PulseAudio with one null sink,
// read back with pactl.
#include "platform/PulseSinkGuard.h"
#include "platform/PrivatePulse.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace tonvik;
using namespace tonvik::testmedia;

TEST(PulseSinkGuard, AMutedOrQuietSinkIsRaisedToTheFloorAndPutBackUnlessTheUserChangedIt)
{
    // Starts the server and points PULSE_SERVER at it until the test ends, so it has to exist
    // before any guard does. All cases share its one sink, which is why each sets mute and volume
    // first.
    PrivatePulse pulse;
    if (!pulse.skipped.isEmpty())
        GTEST_SKIP() << pulse.skipped.toStdString();
    struct Case {
        const char* name;
        bool muted;
        const char* before;
        bool raised;
        const char* during;
        const char* userSets; // the user's own change during the alarm, or nullptr
        const char* after;
    } cases[] = {
        {"muted at 0 %", true, "0%", true, "on 50 50", nullptr, "muted 0 0"},
        {"quiet, not muted", false, "10%", true, "on 50 50", nullptr, "on 10 10"},
        {"muted, loud: only unmuted", true, "80%", true, "on 80 80", nullptr, "muted 80 80"},
        {"loud enough: left alone", false, "60%", false, "on 60 60", nullptr, "on 60 60"},
        {"the user's level stays", true, "0%", true, "on 50 50", "35%", "on 35 35"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PrivatePulse::setSpeakers(k.muted, k.before);
        PulseSinkGuard guard;
        // With 0.5 as the floor, a muted sink at 0% and an unmuted one at 10% both come up to 50.
        // A muted sink at 80% keeps its level and is only unmuted, yet that still counts as
        // raised.
        EXPECT_EQ(guard.raise(0.2, 0.5), k.raised);
        EXPECT_EQ(PrivatePulse::speakers(), k.during);
        if (k.userSets)
            PrivatePulse::setSpeakers(false, k.userSets);
        // In the last case the sink stands at 35% instead of the 50% that raise() set, so
        // restore() must leave it there, unmuted, and not go back to the muted 0%.
        guard.restore();
        EXPECT_EQ(PrivatePulse::speakers(), k.after);
        EXPECT_FALSE(guard.raised());
    }
}

TEST(PulseSinkGuard, WithoutASoundServerNothingHappensAndNothingWaits)
{
    // Put back at the end because the environment belongs to the whole process. A null value means
    // the variable was unset, which differs from set but empty.
    const QByteArray old = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");
    PulseSinkGuard guard;
    QElapsedTimer took;
    took.start();
    EXPECT_FALSE(guard.raise(0.2, 0.5));
    guard.restore();
    EXPECT_LT(took.elapsed(), 3000);
    if (old.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", old);
}
