#pragma once
#include "platform/WakeTimer.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace tonvik {

// A transient timer of the user's systemd (org.freedesktop.systemd1 on the
// user bus) with a service beside it that starts the player with
// `--alarm N`; a running player takes that as nothing to do. From systemd 254
// the timer has WakeSystem=true and wakes the machine; before, it only starts
// the player. Each on time gets a unit of its own name, so a new one is made
// before the old one goes, and the one that started the running player is
// never in the way; timers left by an earlier run are stopped at the first
// answer. Every call is asynchronous; with no user manager nothing happens.
class SystemdWakeTimer : public QObject, public WakeTimer {
    Q_OBJECT
public:
    static constexpr int kWakeVersion = 254;

    // program: the player's executable, as the unit starts it.
    SystemdWakeTimer(const QDBusConnection& bus, const QString& program);

    // A user manager answered (its version is known).
    bool available() const { return m_version > 0; }
    // Whether that is known yet.
    bool answered() const { return m_version != 0; }
    bool wakes() const override { return m_version >= kWakeVersion; }
    void arm(const QDateTime& at, int entry) override;
    void disarm() override;

    // The timer unit standing for the armed time now; "" when none.
    const QString& unit() const { return m_unit; }
    static QString unitName(const QDateTime& at, int entry);

private:
    void tookVersion(int version);
    void stopStale(const QStringList& timers);
    void apply();
    void startUnit(const QString& timer);
    void stopUnit(const QString& timer);

    QDBusConnection m_bus;
    QString m_program;
    int m_version = 0; // 0: not known yet; -1: no user manager
    QDateTime m_at;
    int m_entry = 0;
    QString m_unit;
    bool m_listed = false; // timers of an earlier run looked for
};

} // namespace tonvik
