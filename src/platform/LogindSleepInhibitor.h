#pragma once
#include "platform/SleepInhibitor.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>

namespace tonvik {

// An idle inhibitor lock of systemd-logind on the system bus: logind keeps
// the lock while the file descriptor it hands out stays open. Without a
// system bus or logind nothing happens. The calls are asynchronous, so a
// slow bus never holds up the clock tick.
class LogindSleepInhibitor : public SleepInhibitor {
public:
    explicit LogindSleepInhibitor(const QDBusConnection& bus = QDBusConnection::systemBus());
    ~LogindSleepInhibitor() override;
    void hold(const QString& why) override;
    void release() override;

    bool holding() const { return m_lock.isValid(); }

private:
    QDBusConnection m_bus;
    QDBusUnixFileDescriptor m_lock;
    unsigned m_asked = 0; // the latest request; older answers are dropped
    QObject* m_context;   // owns the reply watchers
};

} // namespace tonvik
