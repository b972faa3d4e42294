/*
 * Exercises how a second start of the program hands its arguments to the player already running,
 * through a socket at a given path. start() answers with a role: Player when no one else holds the
 * lock, HandedOver, NoAnswer or TooLong; the player calls listen() and gets requests through
 * onMessage. The player only answers while its thread's event loop turns, so the tests choose
 * between a direct call, which blocks that loop, and beside(), which keeps it turning. The last
 * test checks the splitting of long messages without a socket.
 */
#include "app/SingleInstance.h"
#include "common/InstanceMessage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include <unistd.h>

using namespace tonvik;

namespace {

// Runs `second` on its own thread while this thread's event loop serves the
// running player, as two processes would.
template <typename F> auto beside(F second)
{
    // Value-initialised, so the return type of `second` must have a default. It is returned only
    // after the join.
    decltype(second()) result{};
    bool done = false;
    std::thread th([&] {
        result = second();
        done = true;
    });
    QElapsedTimer clock;
    clock.start();
    // The 15 seconds limit only how long events are served. The join below still waits for
    // `second`, which therefore needs a timeout of its own.
    while (!done && clock.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    th.join();
    // One more round delivers what arrived after the last pass of the loop, so onMessage has run
    // before the caller checks its results.
    QCoreApplication::processEvents();
    return result;
}

} // namespace

TEST(SingleInstance, OnlyTheLockHolderEverListensOrRemovesTheSocket)
{
    QTemporaryDir d;
    const QString name = d.path() + "/sock";
    auto running = std::make_unique<SingleInstance>(name);
    ASSERT_TRUE(running->listen());
    QStringList got;
    running->onMessage = [&](const QStringList& m) { got += m.mid(1); };
    {
        // A second start that fails to hand over never takes the name over.
        SingleInstance second(name);
        EXPECT_FALSE(second.listen());
        EXPECT_FALSE(second.listening());
        // Called on the player's own thread, so no events are served during the 300 ms and the
        // request cannot be answered.
        EXPECT_EQ(second.start({"enqueue", "/a.ogg"}, 300), SingleInstance::Start::NoAnswer)
            << "the player did not serve its socket meanwhile";
    }
    EXPECT_TRUE(QFile::exists(name)) << "the second start's end removed the player's socket";
    QCoreApplication::processEvents();
    EXPECT_EQ(beside([&] {
                  return SingleInstance(name).start({"enqueue", "/b.ogg"}, 3000);
              }),
              SingleInstance::Start::HandedOver);
    // Uses contains() rather than an exact list, because the unanswered request for /a.ogg may
    // still have been read in processEvents().
    EXPECT_TRUE(got.contains("/b.ogg"));

    // Once the player is gone, the next start is the player.
    running.reset();
    EXPECT_FALSE(QFile::exists(name));
    SingleInstance next(name);
    EXPECT_EQ(next.start({"open", "/c.ogg"}, 3000), SingleInstance::Start::Player);
    EXPECT_TRUE(next.listen());
}

TEST(SingleInstance, SecondStartWaitsForAPlayerStillStartingAndNeverBecomesOne)
{
    QTemporaryDir d;
    const QString name = d.path() + "/sock";
    {
        // A socket left by a player that was killed, and nobody holds the lock.
        SingleInstance killed(name);
        ASSERT_TRUE(killed.listen());
        // The hard link keeps the socket's file alive under a second name when the destructor
        // removes the first. Renaming it back gives a socket file that nobody listens on, as a
        // killed player leaves it.
        ASSERT_EQ(::link(QFile::encodeName(name).constData(), QFile::encodeName(name + ".kept").constData()), 0);
    }
    ASSERT_EQ(::rename(QFile::encodeName(name + ".kept").constData(), QFile::encodeName(name).constData()), 0);
    SingleInstance first(name);
    EXPECT_EQ(first.start({}, 1000), SingleInstance::Start::Player) << "a stale socket";

    // The player holds the lock and is still building its window: the second
    // start waits, and takes the listen that comes late.
    QStringList got;
    first.onMessage = [&](const QStringList& m) { got = m; };
    // start() made `first` the player but did not open the socket. The timer does that after 400
    // ms, fired by the event loop inside beside(), well within the 5000 ms the second start waits.
    QTimer::singleShot(400, &first, [&] { first.listen(); });
    const auto role = beside([&] { return SingleInstance(name).start({"open", "/late.ogg"}, 5000); });
    EXPECT_EQ(role, SingleInstance::Start::HandedOver);
    EXPECT_EQ(got, QStringList({"open", "/late.ogg"}));

    // A player that is quitting takes nothing: the start waits, then says so.
    first.takesMessages = [] { return false; };
    got.clear();
    EXPECT_EQ(beside([&] {
                  return SingleInstance(name).start({"open", "/x.ogg"}, 500);
              }),
              SingleInstance::Start::NoAnswer);
    EXPECT_TRUE(got.isEmpty());
}

TEST(SingleInstance, RequestOverTheMessageLimitIsHandedOverWholeInPieces)
{
    QTemporaryDir d;
    const QString name = d.path() + "/sock";
    SingleInstance running(name);
    ASSERT_TRUE(running.listen());
    QList<QStringList> got;
    running.onMessage = [&](const QStringList& m) { got.append(m); };
    QStringList request{"enqueue"};
    for (int i = 0; i < 6000; ++i)
        request.append(QStringLiteral("/music/%1/").arg(i) + QString(100, u'x') + ".ogg"); // about 2.6 MB
    EXPECT_EQ(beside([&] { return SingleInstance(name).start(request, 5000); }), SingleInstance::Start::HandedOver);
    // However many pieces went over the socket, onMessage must be called once, with the joined
    // request.
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0], request);

    // The path is one character longer than the limit is in bytes, and a single name is not cut in
    // two. The answer comes without beside(), so it cannot depend on the player.
    const QStringList tooLong{"open", "/" + QString(int(kMaxInstanceMessage), u'x')};
    EXPECT_EQ(SingleInstance(name).start(tooLong, 1000), SingleInstance::Start::TooLong);
}

TEST(InstanceMessage, PiecesStayWithinTheLimitAndJoinToTheMessage)
{
    const QStringList message{"open", "/a.ogg", "/bb.ogg", "/ccc.ogg", "", QString(), "/dddd.ogg"};
    // QDataStream writes 4 bytes for the count, then 4 bytes and two per character for each
    // string. The whole message comes to exactly 100 bytes, so the limit 100 tests the edge and 40
    // leaves little more than one name per piece.
    auto encoded = [](const QStringList& l) {
        QByteArray b;
        QDataStream out(&b, QIODevice::WriteOnly);
        out << l;
        return b.size();
    };
    for (qsizetype limit : {40, 41, 48, 60, 100, 1000}) {
        const QList<QStringList> pieces = splitInstanceMessage(message, limit);
        ASSERT_FALSE(pieces.isEmpty()) << limit;
        // The real command stands only in the last piece; the earlier ones start with kMorePiece.
        // Joining takes the command from there and the names from the pieces in order.
        QStringList joined{pieces.last().first()};
        for (const QStringList& p : pieces) {
            EXPECT_LE(encoded(p), limit);
            // Comparing addresses finds the last piece even if two pieces have equal contents. It
            // relies on `pieces` being const, so that last() does not detach the list.
            EXPECT_EQ(p.first(), &p == &pieces.last() ? QString("open") : kMorePiece) << limit;
            joined += p.mid(1);
        }
        EXPECT_EQ(joined, message) << limit;
    }
    // Even the shortest path does not fit: "open" with "/a.ogg" takes 4 + 12 + 16 = 32 bytes. The
    // result is then empty rather than partial.
    EXPECT_TRUE(splitInstanceMessage(message, 30).isEmpty()) << "a name that fits no piece";
    EXPECT_EQ(splitInstanceMessage({}, 30), QList<QStringList>({{}}));
}
