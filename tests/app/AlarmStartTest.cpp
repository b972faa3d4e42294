// --alarm N: what the alarm's timer starts the player with.
#include "app/CommandLine.h"
#include "fakes/TestPlayer.h"

#include <gtest/gtest.h>

using namespace tonvik;

// The table runs both spellings, "--alarm 3" and "--alarm=12", then the refusals: an entry of 0, a
// word, and an alarm mixed with a file or a transport option. A refused line must name the option
// in its text.
TEST(AlarmStart, TheOptionNamesAnEntryAndARunningPlayerIsLeftToItsOwnAlarm)
{
    struct Case {
        QStringList args;
        int alarm; // 0: refused
    } cases[] = {
        {{"--alarm", "3"}, 3}, {{"--alarm=12"}, 12},           {{"--alarm", "0"}, 0},
        {{"--alarm", "x"}, 0}, {{"--alarm", "2", "a.mp3"}, 0}, {{"--alarm", "2", "--next"}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args.join(u' ').toStdString());
        const CommandLine cmd = parseCommandLine(QStringList{"tonvikpro"} + k.args, "/home/u");
        if (k.alarm == 0) {
            EXPECT_EQ(cmd.action, CommandLine::Action::Fail);
            EXPECT_TRUE(cmd.text.contains("--alarm")) << cmd.text.toStdString();
            // A refused line stops here: its alarm number and second-start message are not
            // checked.
            continue;
        }
        EXPECT_EQ(cmd.action, CommandLine::Action::Run);
        EXPECT_EQ(cmd.alarm, k.alarm);
        EXPECT_EQ(secondStartMessage(cmd), QStringList{"alarm"});
    }

    // The running player's clock switches on by itself: the message changes nothing.
    fakes::TestPlayer t;
    QStringList shown;
    QObject::connect(&t.p().win(), &WindowHooks::mainVisibleRequested,
                     [&shown](bool on) { shown << (on ? "show" : "hide"); });
    // With an entry in the list, a message that wrongly started playback would have something to
    // play and would show.
    t.add("a.wav");
    t.secondStart({"alarm"});
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(t.state().playing);
}
