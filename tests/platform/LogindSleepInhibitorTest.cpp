// The logind inhibitor against a stand-in login1 service on a private bus
// that the test starts and names as the system bus.
#include "platform/LogindSleepInhibitor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusUnixFileDescriptor>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <functional>

using namespace tonvik;

namespace {

// Answers Inhibit as logind does: with the write end of a pipe whose closing
// ends the lock. The read ends are kept to see when that happens.
class FakeLogin1 : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    struct Lock {
        QStringList args;
        int readEnd;
    };
    std::vector<Lock> locks;
    ~FakeLogin1() override
    {
        for (const Lock& l : locks)
            ::close(l.readEnd);
    }
    // Closed on the other side: a read finds the end of the pipe.
    bool released(const Lock& l) const
    {
        pollfd p{l.readEnd, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0)
            return false;
        char b;
        return ::read(l.readEnd, &b, 1) == 0;
    }

public slots:
    // logind's D-Bus method name.
    // NOLINTNEXTLINE(readability-identifier-naming)
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return {};
        locks.push_back({{what, who, why, mode}, fds[0]});
        QDBusUnixFileDescriptor out(fds[1]); // a copy goes out with the answer
        ::close(fds[1]);
        return out;
    }
};

bool waitFor(const std::function<bool()>& done)
{
    QDeadlineTimer limit(5000);
    while (!done()) {
        if (limit.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

} // namespace

TEST(LogindSleepInhibitor, HoldsAnIdleLockOnTheSystemBusAndReleasesIt)
{
    const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
    if (daemon.isEmpty())
        GTEST_SKIP() << "dbus-daemon is not installed";
    QTemporaryDir dir;
    QProcess bus;
    bus.start(daemon,
              {"--session", "--nofork", "--print-address", "--address=unix:path=" + dir.path() + "/system_bus_socket"});
    ASSERT_TRUE(bus.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return bus.canReadLine(); }) || bus.waitForReadyRead(5000));
    const QString address = QString::fromUtf8(bus.readLine()).trimmed();
    ASSERT_FALSE(address.isEmpty());
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toUtf8());

    {
        QDBusConnection svc = QDBusConnection::connectToBus(address, "fake-login1");
        ASSERT_TRUE(svc.isConnected());
        FakeLogin1 login1;
        ASSERT_TRUE(svc.registerObject("/org/freedesktop/login1", &login1, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(svc.registerService("org.freedesktop.login1"));
        if (!svc.interface()->isServiceRegistered(QDBusConnection::systemBus().baseService()))
            GTEST_SKIP() << "this process reached the system bus before the test could name its own";

        {
            LogindSleepInhibitor inhibitor; // on the system bus
            inhibitor.hold("Alarm at 07:00");
            ASSERT_TRUE(waitFor([&] { return inhibitor.holding(); }));
            ASSERT_EQ(login1.locks.size(), 1u);
            EXPECT_EQ(login1.locks[0].args, QStringList({"idle", "Tonvik Pro", "Alarm at 07:00", "block"}));
            EXPECT_FALSE(login1.released(login1.locks[0]));

            // A new reason: the new lock is taken before the old one goes.
            inhibitor.hold("Alarm at 19:30");
            ASSERT_TRUE(waitFor([&] { return login1.released(login1.locks[0]); }));
            ASSERT_EQ(login1.locks.size(), 2u);
            EXPECT_EQ(login1.locks[1].args[2], "Alarm at 19:30");
            EXPECT_TRUE(inhibitor.holding());
            EXPECT_FALSE(login1.released(login1.locks[1]));

            inhibitor.release();
            EXPECT_FALSE(inhibitor.holding());
            EXPECT_TRUE(waitFor([&] { return login1.released(login1.locks[1]); }));

            // Released before the answer came: the late lock is dropped at once.
            inhibitor.hold("Alarm at 06:00");
            inhibitor.release();
            ASSERT_TRUE(waitFor([&] { return login1.locks.size() == 3; }));
            EXPECT_TRUE(waitFor([&] { return login1.released(login1.locks[2]); }));
            EXPECT_FALSE(inhibitor.holding());

            // A lock still held ends with the program.
            inhibitor.hold("Alarm at 05:00");
            ASSERT_TRUE(waitFor([&] { return inhibitor.holding(); }));
        }
        EXPECT_TRUE(waitFor([&] { return login1.released(login1.locks[3]); }));

        // No logind on the bus: nothing is held and nothing complains.
        svc.unregisterService("org.freedesktop.login1");
        LogindSleepInhibitor without;
        without.hold("Alarm at 07:00");
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_FALSE(without.holding());
        EXPECT_EQ(login1.locks.size(), 4u);
    }
    QDBusConnection::disconnectFromBus("fake-login1");
    bus.terminate();
    bus.waitForFinished(3000);
}

TEST(LogindSleepInhibitor, WithoutABusNothingHappens)
{
    LogindSleepInhibitor inhibitor(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), "nobus"));
    inhibitor.hold("Alarm at 07:00");
    QCoreApplication::processEvents();
    EXPECT_FALSE(inhibitor.holding());
    inhibitor.release();
}

#include "LogindSleepInhibitorTest.moc"
