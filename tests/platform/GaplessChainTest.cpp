// The hand-over between the player's plan and about-to-finish on a streaming
// thread, in the orders the pipeline really gives: a short stream asks for its
// own next before the player was told it was taken.
#include "platform/GaplessChain.h"

#include <gtest/gtest.h>

using namespace tonvik;

namespace {

QString takePath(GaplessChain& c)
{
    const std::optional<GaplessChain::Taken> t = c.take();
    return t ? t->path : QStringLiteral("-");
}

} // namespace

TEST(GaplessChain, APlanBelongsToTheLastStreamThePlayerWasToldOf)
{
    GaplessChain c;
    EXPECT_EQ(takePath(c), "-") << "nothing planned";
    c.plan("b", "file:///b");
    EXPECT_EQ(takePath(c), "b");
    EXPECT_EQ(takePath(c), "-") << "a plan is taken once";

    // Made after the take of b, before the player heard of it: it was made
    // for the stream before b and must not follow b.
    c.plan("b-again", "file:///b");
    EXPECT_EQ(takePath(c), "-");

    EXPECT_EQ(c.tellTaken(), "b");
    EXPECT_EQ(c.tellTaken(), std::nullopt);
    c.plan("c", "file:///c");
    EXPECT_EQ(takePath(c), "c") << "the short b's own about-to-finish, before b is heard";
    EXPECT_EQ(c.tellTaken(), "c");

    // The starts come after, oldest first; any other start is no switch.
    EXPECT_TRUE(c.switching());
    EXPECT_EQ(c.started(), "b");
    EXPECT_EQ(c.started(), "c");
    EXPECT_FALSE(c.switching());
    EXPECT_EQ(c.started(), std::nullopt);
}

TEST(GaplessChain, AFileGoneSinceThePlanAndAForgetTakeNothing)
{
    GaplessChain c;
    c.plan("gone", "file:///gone");
    EXPECT_FALSE(c.take([](const QString& p) { return p != "gone"; }));
    EXPECT_EQ(c.tellTaken(), std::nullopt);
    EXPECT_FALSE(c.switching());

    c.plan("b", "file:///b");
    ASSERT_TRUE(c.take());
    c.plan("c", "file:///c");
    c.forget(); // an open: the old chain is gone, the counts start again
    EXPECT_FALSE(c.switching());
    EXPECT_EQ(c.tellTaken(), std::nullopt);
    EXPECT_EQ(takePath(c), "-");
    c.plan("d", "file:///d");
    EXPECT_EQ(takePath(c), "d");

    c.plan("", "");
    EXPECT_EQ(takePath(c), "-") << "an empty plan is nothing";
}
