#pragma once
// The player on the session bus as org.mpris.MediaPlayer2.tonvikpro, so media
// keys, the desktop's sound menu and playerctl control it.
#include "app/MprisPort.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

namespace tonvik {

class MprisPlayer;

class Mpris : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kServiceName = "org.mpris.MediaPlayer2.tonvikpro";
    static constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";

    explicit Mpris(MprisPort& port, QObject* parent = nullptr);
    ~Mpris() override;

    // The session bus's address: $DBUS_SESSION_BUS_ADDRESS, else the
    // per-user bus socket in the runtime folder; "" when there is neither
    // (never an autolaunch, which can hang the start).
    static QString sessionBusAddress();
    // Without an address, the bus library would start a bus of its own for
    // the X display (an autolaunch: a wait at start and a daemon that outlives
    // the player). Names the runtime folder's socket instead, which fails at
    // once where there is none. Call before the toolkit starts.
    static void preventAutolaunch();
    // Connects and takes the name; false (and nothing on the bus) when the
    // bus cannot be reached or the name is taken.
    bool start(const QString& busAddress);
    bool active() const { return m_active; }

    MprisPort& port() { return m_port; }
    QVariantMap metadata() const;
    QString trackId() const;
    // Sends Seeked with the position the player now has.
    void seeked(double seconds);
    // Sends the changes since the last announcement now.
    void flush();
    void sendChanged(const QVariantMap& props);

private:
    void schedule();

    MprisPort& m_port;
    MprisPlayer* m_player;
    QDBusConnection m_bus;
    bool m_active = false;
    QTimer m_flush;
    MprisState m_last;
    QVariantMap m_lastProps;
    QElapsedTimer m_since; // since m_last was taken
};

} // namespace tonvik
