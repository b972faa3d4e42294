/*
 * Turns the wanted alarm time into a transient timer unit of the user's systemd, over D-Bus calls
 * whose answers arrive through the event loop. The constructor asks for the manager's version,
 * tookVersion then lists the timers carrying the alarm prefix, and stopStale keeps the wanted one
 * and stops the others. Until both answers are in, arm and disarm only record the wish. After that
 * apply compares the unit name made from the wish with m_unit and starts or stops units where they
 * differ.
 */
#include "platform/SystemdWakeTimer.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QList>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QtDebug>

namespace tonvik::systemd {

// The shapes of StartTransientUnit's arguments.
struct Property {
    QString name;
    QDBusVariant value;
};
using Properties = QList<Property>;
struct AuxUnit {
    QString name;
    Properties properties;
};
using AuxUnits = QList<AuxUnit>;
struct Calendar {
    QString base; // "OnCalendar"
    QString spec;
};
using Calendars = QList<Calendar>;
struct Exec {
    QString path;
    QStringList argv;
    bool ignoreFailure = false;
};
using Execs = QList<Exec>;

// Qt takes the D-Bus signature from what this operator writes, (sv) here, so a field added or
// moved changes the type of the whole call. The reading operator must keep the same order.
QDBusArgument& operator<<(QDBusArgument& a, const Property& p)
{
    a.beginStructure();
    a << p.name << p.value;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, Property& p)
{
    a.beginStructure();
    a >> p.name >> p.value;
    a.endStructure();
    return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const AuxUnit& u)
{
    a.beginStructure();
    a << u.name << u.properties;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, AuxUnit& u)
{
    a.beginStructure();
    a >> u.name >> u.properties;
    a.endStructure();
    return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const Calendar& c)
{
    a.beginStructure();
    a << c.base << c.spec;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, Calendar& c)
{
    a.beginStructure();
    a >> c.base >> c.spec;
    a.endStructure();
    return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const Exec& e)
{
    a.beginStructure();
    a << e.path << e.argv << e.ignoreFailure;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, Exec& e)
{
    a.beginStructure();
    a >> e.path >> e.argv >> e.ignoreFailure;
    a.endStructure();
    return a;
}

} // namespace tonvik::systemd

// The macro specialises a global Qt template, so it stands outside the namespaces. A QList of a
// declared type needs no line of its own.
Q_DECLARE_METATYPE(tonvik::systemd::Property)
Q_DECLARE_METATYPE(tonvik::systemd::AuxUnit)
Q_DECLARE_METATYPE(tonvik::systemd::Calendar)
Q_DECLARE_METATYPE(tonvik::systemd::Exec)

namespace tonvik {

namespace {

using namespace systemd;

const QString kService = QStringLiteral("org.freedesktop.systemd1");
const QString kPath = QStringLiteral("/org/freedesktop/systemd1");
const QString kManager = QStringLiteral("org.freedesktop.systemd1.Manager");
// New names and the search for older timers both build on this prefix; once changed, timers set
// under the old one are no longer found.
const QString kPrefix = QStringLiteral("tonvikpro-alarm-");

QDBusMessage managerCall(const QString& method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kManager, method);
}

// The C++ type inside `v` decides the type sent, so a caller must pass exactly what the property
// takes, such as quint64 for AccuracyUSec.
Property prop(const char* name, const QVariant& v)
{
    return {QLatin1String(name), QDBusVariant(v)};
}

// What the started player needs to reach the desktop the alarm is for: the
// user manager may not have the session's display and sound in its own.
QStringList sessionEnvironment()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QStringList out;
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "XDG_RUNTIME_DIR",
          "DBUS_SESSION_BUS_ADDRESS", "PULSE_SERVER", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        const QString n = QLatin1String(name);
        // An unset variable is left out, as an empty one would override the manager's own value.
        if (env.contains(n))
            out << n + u'=' + env.value(n);
    }
    return out;
}

// "252.39-1~deb12u2" gives 252.
int leadingVersion(const QString& text)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\s*(\\d+)")).match(text);
    // Text without a leading number still gives 1: a manager did answer, so the timer is set, but
    // below kWakeVersion and thus without waking.
    return m.hasMatch() ? m.captured(1).toInt() : 1;
}

} // namespace

SystemdWakeTimer::SystemdWakeTimer(const QDBusConnection& bus, const QString& program) : m_bus(bus), m_program(program)
{
    qDBusRegisterMetaType<Property>();
    qDBusRegisterMetaType<Properties>();
    qDBusRegisterMetaType<AuxUnit>();
    qDBusRegisterMetaType<AuxUnits>();
    qDBusRegisterMetaType<Calendar>();
    qDBusRegisterMetaType<Calendars>();
    qDBusRegisterMetaType<Exec>();
    qDBusRegisterMetaType<Execs>();
    if (!m_bus.isConnected()) {
        // No answer will come: -1 makes answered() true and available() false, and apply goes no
        // further.
        m_version = -1;
        return;
    }
    QDBusMessage ask = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    ask << kManager << QStringLiteral("Version");
    auto* w = new QDBusPendingCallWatcher(m_bus.asyncCall(ask), this);
    connect(w, &QDBusPendingCallWatcher::finished, this, [this, w] {
        w->deleteLater();
        // An error or a reply of another type both read as no manager.
        QDBusPendingReply<QDBusVariant> reply = *w;
        tookVersion(reply.isError() ? -1 : leadingVersion(reply.value().variant().toString()));
    });
}

// Entry 2 at 07:30 in a zone one hour ahead of UTC ends in "-0630-2.timer". UTC keeps the name the
// same when the machine's time zone changes; apply takes equal names as the same alarm.
QString SystemdWakeTimer::unitName(const QDateTime& at, int entry)
{
    return kPrefix + at.toUTC().toString(QStringLiteral("yyyyMMdd-HHmm")) + u'-' + QString::number(entry) +
           QStringLiteral(".timer");
}

void SystemdWakeTimer::tookVersion(int version)
{
    m_version = version;
    if (version <= 0)
        return;
    QDBusMessage list = managerCall(QStringLiteral("ListUnitsByPatterns"));
    // The empty list sets no filter on unit states. The pattern names timers alone, so a service
    // that is running the player is not stopped.
    list << QStringList() << QStringList{kPrefix + QStringLiteral("*.timer")};
    auto* w = new QDBusPendingCallWatcher(m_bus.asyncCall(list), this);
    connect(w, &QDBusPendingCallWatcher::finished, this, [this, w] {
        w->deleteLater();
        QStringList timers;
        const QDBusMessage reply = w->reply();
        // A failed listing goes on with no names: stopStale must still run, or m_listed stays
        // false and no alarm is ever set.
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            // a(ssssssouso): the name comes first.
            const QDBusArgument rows = reply.arguments().at(0).value<QDBusArgument>();
            rows.beginArray();
            while (!rows.atEnd()) {
                QString name, text;
                QDBusObjectPath path;
                uint job = 0;
                rows.beginStructure();
                // All ten fields must be read in order, though only the name is kept.
                rows >> name >> text >> text >> text >> text >> text >> path >> job >> text >> path;
                rows.endStructure();
                timers << name;
            }
            rows.endArray();
        }
        stopStale(timers);
    });
}

void SystemdWakeTimer::stopStale(const QStringList& timers)
{
    m_listed = true;
    const QString wanted = m_at.isValid() ? unitName(m_at, m_entry) : QString();
    for (const QString& t : timers) {
        if (t == wanted)
            m_unit = t; // armed by an earlier run for the same on time: it stands
        else
            stopUnit(t);
    }
    // A kept timer already equals the wanted name, so this does nothing then; otherwise it starts
    // what was armed while the answers were pending.
    apply();
}

void SystemdWakeTimer::arm(const QDateTime& at, int entry)
{
    m_at = at;
    m_entry = entry;
    apply();
}

void SystemdWakeTimer::disarm()
{
    // The invalid time stands for no alarm and makes the wanted name empty.
    m_at = QDateTime();
    apply();
}

void SystemdWakeTimer::apply()
{
    if (m_version <= 0 || !m_listed)
        return; // the answers come first
    const QString wanted = m_at.isValid() ? unitName(m_at, m_entry) : QString();
    if (wanted == m_unit)
        return;
    if (!wanted.isEmpty())
        startUnit(wanted);
    if (!m_unit.isEmpty())
        stopUnit(m_unit);
    // Set before the manager has answered; the error handler in startUnit takes it back.
    m_unit = wanted;
}

void SystemdWakeTimer::startUnit(const QString& timer)
{
    // A timer starts the service of its own name by default, so the six characters of ".timer"
    // give way to ".service".
    const QString service = timer.chopped(6) + QStringLiteral(".service");
    // Without the suffix systemd would read the time as local.
    const QString at = m_at.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" UTC");
    // With RemainAfterElapse off, the elapsed timer is unloaded. The accuracy of 1000000
    // microseconds is one second, where the default would let the alarm come up to a minute late.
    Properties t{
        prop("Description", QStringLiteral("Tonvik Pro alarm")),
        prop("TimersCalendar", QVariant::fromValue(Calendars{{QStringLiteral("OnCalendar"), at}})),
        prop("WakeSystem", wakes()),
        prop("RemainAfterElapse", false),
        prop("AccuracyUSec", QVariant::fromValue(quint64(1000000))),
    };
    // argv starts with the program itself, as argv[0]; entry 2 runs it with `--alarm 2`.
    // CollectMode lets a failed service be unloaded too, so it does not linger.
    Properties s{
        prop("Description", QStringLiteral("Tonvik Pro alarm")),
        prop("ExecStart",
             QVariant::fromValue(Execs{{m_program, {m_program, QStringLiteral("--alarm"), QString::number(m_entry)}}})),
        prop("Environment", sessionEnvironment()),
        prop("CollectMode", QStringLiteral("inactive-or-failed")),
    };
    QDBusMessage call = managerCall(QStringLiteral("StartTransientUnit"));
    // The service travels with the timer in one call, so the timer never stands without it. "fail"
    // refuses the request where it would replace a job already queued.
    call << timer << QStringLiteral("fail") << QVariant::fromValue(t) << QVariant::fromValue(AuxUnits{{service, s}});
    auto* w = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(w, &QDBusPendingCallWatcher::finished, this, [this, w, timer] {
        w->deleteLater();
        if (!w->isError())
            return;
        qWarning().noquote() << "The alarm's wake-up timer could not be set:" << w->error().message();
        // The error may arrive after another alarm was armed, so only this timer's own name is
        // cleared. Nothing retries by itself; the next arm does.
        if (m_unit == timer)
            m_unit.clear();
    });
}

void SystemdWakeTimer::stopUnit(const QString& timer)
{
    QDBusMessage call = managerCall(QStringLiteral("StopUnit"));
    call << timer << QStringLiteral("replace");
    m_bus.asyncCall(call); // a timer gone already is no harm
}

} // namespace tonvik
