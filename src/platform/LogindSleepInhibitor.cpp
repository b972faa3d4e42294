#include "platform/LogindSleepInhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>

namespace tonvik {

LogindSleepInhibitor::LogindSleepInhibitor(const QDBusConnection& bus) : m_bus(bus), m_context(new QObject) {}

LogindSleepInhibitor::~LogindSleepInhibitor()
{
    delete m_context; // pending answers are dropped with their watchers
}

void LogindSleepInhibitor::hold(const QString& why)
{
    const unsigned ask = ++m_asked;
    if (!m_bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("idle") << QStringLiteral("Tonvik Pro") << why << QStringLiteral("block");
    auto* w = new QDBusPendingCallWatcher(m_bus.asyncCall(call), m_context);
    QObject::connect(w, &QDBusPendingCallWatcher::finished, m_context, [this, w, ask] {
        w->deleteLater();
        QDBusPendingReply<QDBusUnixFileDescriptor> reply = *w;
        if (ask != m_asked || reply.isError())
            return; // replaced or released meanwhile; no logind: nothing to hold
        // The new lock is taken before the old one closes, so there is no gap.
        m_lock = reply.value();
    });
}

void LogindSleepInhibitor::release()
{
    ++m_asked;
    m_lock = QDBusUnixFileDescriptor(); // closing our copy ends the lock
}

} // namespace tonvik
