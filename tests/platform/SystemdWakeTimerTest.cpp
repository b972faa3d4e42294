// The systemd wake timer against a stand-in systemd1 manager on a private bus
// the test starts: the transient units it asks for, replaced and stopped.
#include "platform/SystemdWakeTimer.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

using namespace tonvik;

namespace {

// One row of ListUnitsByPatterns: a(ssssssouso).
struct UnitRow {
    QString name, description, load, active, sub, following;
    // D-Bus does not allow an empty object path, so both paths start as the root for rows that
    // leave them unset.
    QDBusObjectPath path{QStringLiteral("/")};
    uint job = 0;
    QString jobType;
    QDBusObjectPath jobPath{QStringLiteral("/")};
};

QDBusArgument& operator<<(QDBusArgument& a, const UnitRow& r)
{
    a.beginStructure();
    // The order and types of these fields form the signature on the wire, so they must match the
    // reading operator below field for field.
    a << r.name << r.description << r.load << r.active << r.sub << r.following << r.path << r.job << r.jobType
      << r.jobPath;
    a.endStructure();
    return a;
}

// Registering the type with Qt D-Bus takes both operators, even though the fake manager only sends
// rows.
const QDBusArgument& operator>>(const QDBusArgument& a, UnitRow& r)
{
    a.beginStructure();
    a >> r.name >> r.description >> r.load >> r.active >> r.sub >> r.following >> r.path >> r.job >> r.jobType >>
        r.jobPath;
    a.endStructure();
    return a;
}

} // namespace

// Lets QVariant carry a row. The macro specialises a global template, so it has to stand outside
// the namespaces, which is why the anonymous one is closed and opened again around it.
Q_DECLARE_METATYPE(UnitRow)

namespace {

// a(sv), here or nested in a larger argument.
QVariantMap readProperties(const QDBusArgument& a)
{
    // Reading moves the argument's own cursor. A caller that is inside a larger structure
    // therefore continues right after this array when the function returns.
    QVariantMap out;
    a.beginArray();
    while (!a.atEnd()) {
        QString name;
        QDBusVariant value;
        a.beginStructure();
        a >> name >> value;
        a.endStructure();
        out.insert(name, value.variant());
    }
    a.endArray();
    return out;
}

// a(ss) as "first=second" texts.
QStringList readPairs(const QVariant& v)
{
    QStringList out;
    // The const matters: on a non-const QDBusArgument, beginStructure() would pick the overload
    // that writes instead of the one that reads.
    const QDBusArgument a = v.value<QDBusArgument>();
    a.beginArray();
    while (!a.atEnd()) {
        QString first, second;
        a.beginStructure();
        a >> first >> second;
        a.endStructure();
        out << first + u'=' + second;
    }
    a.endArray();
    return out;
}

// a(sasb): the first command's argument list.
QStringList readCommand(const QVariant& v)
{
    const QDBusArgument a = v.value<QDBusArgument>();
    QString path;
    QStringList argv;
    bool ignore = false;
    a.beginArray();
    // An empty array skips this block and gives an empty argument list.
    if (!a.atEnd()) {
        a.beginStructure();
        a >> path >> argv >> ignore;
        a.endStructure();
    }
    // Further commands are read and dropped, so that the cursor is at the end of the array before
    // endArray().
    while (!a.atEnd()) {
        a.beginStructure();
        QString p;
        QStringList more;
        a >> p >> more >> ignore;
        a.endStructure();
    }
    a.endArray();
    return argv;
}

// Answers the manager's calls the wake timer makes, and records them.
class FakeSystemd : public QDBusVirtualObject {
public:
    // One StartTransientUnit call: the timer unit's name, mode and properties, then the service
    // unit sent along with it as an auxiliary unit.
    struct Started {
        QString name, mode;
        QVariantMap timer;
        QString service;
        QVariantMap serviceProps;
    };
    // Set it before the timer is created. The tests expect waking with 254.5 and none with 252.39.
    QString version = QStringLiteral("254.5-1");
    QStringList units; // what ListUnitsByPatterns finds
    std::vector<Started> started;
    QStringList stopped;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override
    {
        const QVariant job = QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/systemd1/job/7")));
        // Answers a Get for whatever property is asked with the version. The reply of a property
        // Get is a variant, hence the QDBusVariant inside the QVariant.
        if (m.member() == u"Get") {
            bus.send(m.createReply(QVariant::fromValue(QDBusVariant(version))));
        } else if (m.member() == u"ListUnitsByPatterns") {
            QList<UnitRow> rows;
            // The patterns in the call are not looked at: every name in `units` is returned, as an
            // active unit.
            for (const QString& u : std::as_const(units)) {
                UnitRow r;
                r.name = u;
                r.active = QStringLiteral("active");
                rows.append(r);
            }
            bus.send(m.createReply(QVariant::fromValue(rows)));
        } else if (m.member() == u"StartTransientUnit") {
            Started s{m.arguments()[0].toString(),
                      m.arguments()[1].toString(),
                      readProperties(m.arguments()[2].value<QDBusArgument>()),
                      {},
                      {}};
            const QDBusArgument aux = m.arguments()[3].value<QDBusArgument>();
            aux.beginArray();
            while (!aux.atEnd()) {
                aux.beginStructure();
                // If several auxiliary units came, the last one would be kept.
                aux >> s.service;
                s.serviceProps = readProperties(aux);
                aux.endStructure();
            }
            aux.endArray();
            // Recorded before the reply goes out, so a client that has its answer can rely on the
            // entry being there.
            started.push_back(s);
            bus.send(m.createReply(job));
        } else if (m.member() == u"StopUnit") {
            stopped << m.arguments()[0].toString();
            bus.send(m.createReply(job));
        } else {
            // False tells Qt the call was not handled, and Qt then answers the caller with an
            // error.
            return false;
        }
        return true;
    }
};

// The fake manager and the timer under test share this thread, so neither gets anywhere unless
// events run here between two checks of the condition.
bool waitFor(const std::function<bool()>& done, int ms = 5000)
{
    QDeadlineTimer limit(ms);
    while (!done()) {
        if (limit.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

void settle()
{
    // The condition never holds, so this runs events for the full 200 ms. Tests use it before
    // checking that no further call arrived.
    waitFor([] { return false; }, 200);
}

// Gives each test its own bus daemon with the fake manager already registered on it. Tests set
// `systemd.version` and `systemd.units` first, then create the timer on a connection from
// client().
class SystemdWakeTimerTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // Must come before the first ListUnitsByPatterns answer, because Qt cannot marshal a list
        // of rows it does not know.
        qDBusRegisterMetaType<UnitRow>();
        qDBusRegisterMetaType<QList<UnitRow>>();
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        m_bus.start(daemon, {"--session", "--nofork", "--print-address"});
        ASSERT_TRUE(m_bus.waitForStarted());
        // The address is the daemon's first output line, and nothing can connect before it is
        // read.
        ASSERT_TRUE(m_bus.waitForReadyRead(5000));
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        service = QDBusConnection::connectToBus(m_address, QStringLiteral("fake-systemd"));
        ASSERT_TRUE(service.isConnected());
        ASSERT_TRUE(service.registerVirtualObject(QStringLiteral("/org/freedesktop/systemd1"), &systemd));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.systemd1")));
    }
    void TearDown() override
    {
        // Qt keeps named connections until they are disconnected by name, so all of them are
        // closed before the daemon goes away and the next test can use the same names again.
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-systemd"));
        for (const QString& n : std::as_const(m_clients))
            QDBusConnection::disconnectFromBus(n);
        m_bus.terminate();
        m_bus.waitForFinished(3000);
    }
    QDBusConnection client()
    {
        // Names count up as client0, client1 and so on. Reusing a name would return the existing
        // connection instead of a new one.
        const QString name = QStringLiteral("client%1").arg(m_clients.size());
        m_clients << name;
        return QDBusConnection::connectToBus(m_address, name);
    }
    static QString onCalendar(const QDateTime& at)
    {
        // Local time is turned into UTC, as the timer is expected to do. In a zone one hour ahead,
        // 06:59 on 4 March 2030 gives "OnCalendar=2030-03-04 05:59:00 UTC".
        return QStringLiteral("OnCalendar=") + at.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
               QStringLiteral(" UTC");
    }

    FakeSystemd systemd;
    // QDBusConnection has no default constructor, so this holds a placeholder until SetUp assigns
    // the connected one.
    QDBusConnection service{QString()};
    const QString program = QStringLiteral("/usr/bin/tonvikpro");

private:
    QProcess m_bus;
    QString m_address;
    QStringList m_clients;
};

} // namespace

TEST_F(SystemdWakeTimerTest, AsksForAWakingTimerReplacesItOnChangeAndStopsItWhenOff)
{
    const QDateTime first(QDate(2030, 3, 4), QTime(6, 59));
    const QDateTime second(QDate(2030, 3, 5), QTime(7, 29));
    systemd.units = {"tonvikpro-alarm-20290101-0000-1.timer"}; // left by an earlier run
    SystemdWakeTimer timer(client(), program);
    timer.arm(first, 2); // before the manager has answered
    ASSERT_TRUE(waitFor([&] { return systemd.started.size() == 1; }));
    EXPECT_TRUE(timer.wakes());
    // Checked without another wait, so the stop of the leftover unit must have arrived by the time
    // the start is seen.
    EXPECT_EQ(systemd.stopped, QStringList{"tonvikpro-alarm-20290101-0000-1.timer"});

    const FakeSystemd::Started& s = systemd.started[0];
    EXPECT_EQ(s.name, SystemdWakeTimer::unitName(first, 2));
    EXPECT_TRUE(s.name.startsWith("tonvikpro-alarm-") && s.name.endsWith(".timer"));
    EXPECT_EQ(readPairs(s.timer.value("TimersCalendar")), QStringList{onCalendar(first)});
    EXPECT_EQ(s.timer.value("WakeSystem").toBool(), true);
    EXPECT_EQ(s.timer.value("RemainAfterElapse").toBool(), false);
    // chopped(6) takes off ".timer", so the timer and its service must share the rest of the name.
    EXPECT_EQ(s.service, s.name.chopped(6) + ".service");
    EXPECT_EQ(readCommand(s.serviceProps.value("ExecStart")), QStringList({program, "--alarm", "2"}));

    timer.arm(second, 1); // the next on time changed
    // Waits for both calls, whichever comes first. The two stops are the leftover unit and the one
    // for the first time.
    ASSERT_TRUE(waitFor([&] { return systemd.started.size() == 2 && systemd.stopped.size() == 2; }));
    EXPECT_EQ(readPairs(systemd.started[1].timer.value("TimersCalendar")), QStringList{onCalendar(second)});
    EXPECT_EQ(readCommand(systemd.started[1].serviceProps.value("ExecStart")).last(), "1");
    EXPECT_EQ(systemd.stopped.last(), SystemdWakeTimer::unitName(first, 2));
    EXPECT_EQ(timer.unit(), SystemdWakeTimer::unitName(second, 1));

    timer.arm(second, 1); // the same: nothing asked
    // Gives a wrongly repeated request time to arrive before the count is checked.
    settle();
    EXPECT_EQ(systemd.started.size(), 2u);

    timer.disarm(); // Auto off
    ASSERT_TRUE(waitFor([&] { return systemd.stopped.size() == 3; }));
    EXPECT_EQ(systemd.stopped.last(), SystemdWakeTimer::unitName(second, 1));
    EXPECT_EQ(timer.unit(), "");
}

TEST_F(SystemdWakeTimerTest, BeforeVersion254TheTimerOnlyStartsThePlayerAndTheRightOneStands)
{
    const QDateTime at(QDate(2030, 3, 4), QTime(6, 59));
    systemd.version = "252.39-1~deb12u2";
    // Works because unitName() gives the same name for the same time and number, which is how a
    // new run can recognise the unit it wants.
    systemd.units = {SystemdWakeTimer::unitName(at, 3)}; // made by the last run for the same on time
    SystemdWakeTimer timer(client(), program);
    timer.arm(at, 3);
    ASSERT_TRUE(waitFor([&] { return timer.answered(); }));
    settle();
    EXPECT_TRUE(timer.available());
    EXPECT_FALSE(timer.wakes());
    EXPECT_TRUE(systemd.started.empty()) << "the unit standing is the one wanted";
    EXPECT_TRUE(systemd.stopped.empty());

    // A day later means another unit name, so a new timer is started without WakeSystem and the
    // standing one is stopped.
    timer.arm(at.addDays(1), 3);
    ASSERT_TRUE(waitFor([&] { return systemd.started.size() == 1; }));
    EXPECT_EQ(systemd.started[0].timer.value("WakeSystem").toBool(), false);
    EXPECT_TRUE(waitFor([&] { return systemd.stopped == QStringList{SystemdWakeTimer::unitName(at, 3)}; }));
}

TEST_F(SystemdWakeTimerTest, WithoutAUserManagerNothingIsAskedOrWaitedFor)
{
    // Taken off the bus before the timer is created, so that its first question already finds no
    // manager.
    service.unregisterService(QStringLiteral("org.freedesktop.systemd1"));
    SystemdWakeTimer timer(client(), program);
    timer.arm(QDateTime(QDate(2030, 3, 4), QTime(6, 59)), 1);
    ASSERT_TRUE(waitFor([&] { return timer.answered(); }));
    EXPECT_FALSE(timer.available());
    EXPECT_FALSE(timer.wakes());
    settle();
    EXPECT_TRUE(systemd.started.empty());

    SystemdWakeTimer noBus(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), "nobus"),
                           program);
    // No events have run since construction: without a connection, the timer must count as
    // answered at once.
    EXPECT_TRUE(noBus.answered());
    EXPECT_FALSE(noBus.wakes());
    // Nothing to check afterwards; both calls only have to return without a bus.
    noBus.arm(QDateTime::currentDateTime(), 1);
    noBus.disarm();
}
