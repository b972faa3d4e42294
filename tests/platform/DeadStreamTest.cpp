#include "platform/GstMediaEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tonvik;

// A host that takes the connection and never answers holds the open for the
// engine's whole limit: events must keep running meanwhile, and the open must
// still fail as it would have.
TEST(DeadStream, OpeningAnAddressThatNeverAnswersLetsEventsRun)
{
    QTcpServer silent; // accepts (the kernel does) and never says a word
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    GstEngineFactory factory;
    int waits = 0;
    factory.setWaitHook([&] {
        ++waits;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    std::unique_ptr<MediaEngine> e = factory.create();
    ASSERT_TRUE(e);
    bool opening = false, tickedWhileOpening = false;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { tickedWhileOpening |= opening; });
    tick.start(50);
    opening = true;
    QString why;
    const bool opened = e->open(QStringLiteral("http://127.0.0.1:%1/live").arg(silent.serverPort()), &why);
    opening = false;
    EXPECT_FALSE(opened);
    EXPECT_FALSE(why.isEmpty());
    EXPECT_TRUE(tickedWhileOpening) << "a timer ran while the address was opening";
    EXPECT_GT(waits, 10);
}
