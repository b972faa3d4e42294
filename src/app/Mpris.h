#pragma once
// The player on the session bus as org.mpris.MediaPlayer2.tonvikpro, so media
// keys, the desktop's sound menu and playerctl control it.
#include "app/MprisPort.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

#include <optional>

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
    // Sends Seeked with the position the player now has (what changed before
    // the seek already told).
    void seeked(double seconds);
    // Sends the changes since the last announcement now.
    void flush();
    void sendChanged(const QVariantMap& props);

    // Sets of the volume, rate and position come in floods (a scroll wheel
    // over a sound menu, a script): each only keeps the last value, applied
    // once per turn of the event loop, so the window never waits behind them.
    void queueVolume(double v);
    void queueRate(double r);
    void queuePosition(double seconds);
    void dropRate() { m_rate.reset(); }
    void dropPosition() { m_position.reset(); }
    // Where the track will be once the queued position is applied.
    double position() const;
    void applyQueued();

private:
    void schedule();
    void queue();

    MprisPort& m_port;
    MprisPlayer* m_player;
    QDBusConnection m_bus;
    bool m_active = false;
    QTimer m_flush;
    MprisState m_last;
    QVariantMap m_lastProps;
    QElapsedTimer m_since; // since m_last was taken
    QTimer m_apply;
    std::optional<double> m_volume, m_rate, m_position;
    int m_positionTrack = 0; // a position is for the track it was asked on
};

} // namespace tonvik
