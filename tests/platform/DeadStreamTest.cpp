#include "platform/GstMediaEngine.h"
#include "platform/MediaFixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tonvik;

// A host that takes the connection and never answers: the open returns at
// once, events run meanwhile, a stop ends it without a word, and left alone
// it fails at the engine's limit as it would have.
TEST(DeadStream, OpeningAnAddressThatNeverAnswersReturnsAtOnce)
{
    QTcpServer silent; // accepts (the kernel does) and never says a word
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    std::unique_ptr<MediaEngine> e = GstEngineFactory().create();
    ASSERT_TRUE(e);
    QStringList told;
    QObject::connect(e.get(), &MediaEngine::opened, [&] { told << "opened"; });
    QObject::connect(e.get(), &MediaEngine::failed, [&](const QString& why) { told << "failed:" + why; });
    const QString address = QStringLiteral("http://127.0.0.1:%1/live").arg(silent.serverPort());

    QElapsedTimer clock;
    clock.start();
    e->open(address);
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_TRUE(e->opening());
    testmedia::waitWithEvents([] { return false; }, 300);
    e->stop();
    EXPECT_FALSE(e->opening());
    testmedia::waitWithEvents([] { return false; }, 200);
    EXPECT_TRUE(told.isEmpty()) << "a stopped open says nothing";

    e->open(address);
    ASSERT_TRUE(testmedia::waitWithEvents([&] { return !told.isEmpty(); }, 15000));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().startsWith("failed:")) << told.front().toStdString();
}
