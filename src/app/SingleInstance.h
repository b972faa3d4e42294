#pragma once
// One running player per user: a second start hands its request (files to
// open or enqueue, a transport command) to the running one and ends. Which
// process is the player is decided by a lock beside the socket, so two starts
// at once never both become one, and only the lock's holder ever listens on
// the socket or removes it.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLocalServer;
class QLocalSocket;

namespace tonvik {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name "" means the per-user default in the runtime folder; the lock is
    // the name + ".lock".
    explicit SingleInstance(QString name = QString());
    ~SingleInstance() override;

    enum class Start {
        Player,     // this process holds the lock: it is the player
        HandedOver, // the running player took the message
        NoAnswer,   // a player holds the lock but did not take the message in time
        TooLong,    // a name is too long to be handed over
    };
    // Hands the message to the running player, or becomes the player when
    // there is none. While a player is starting up or quitting, it tries again
    // until `waitMs` has passed; it never becomes a second player.
    Start start(const QStringList& message, int waitMs);

    enum class HandOver { Taken, NoListener, NotTaken, NoAnswer, TooLong };
    // One try at handing the message over, within `timeoutMs`.
    HandOver sendToRunning(const QStringList& message, int timeoutMs = 1000);
    // Takes the lock; true when this process holds it (now or already).
    bool takeLock();
    // Takes the lock and listens; false when another process holds the lock
    // or listening failed (no way back through a second start).
    bool listen();
    bool listening() const;
    // Stops listening and removes the socket; the lock stays until the end.
    void stopListening();

    // A second start arrived with its message (empty: no request).
    std::function<void(const QStringList& message)> onMessage;
    // False while the player can no longer take a message (it is quitting):
    // the second start is not told "ok" and tries again.
    std::function<bool()> takesMessages;

    static QString defaultName();

private:
    void serve(QLocalSocket* s);

    QString m_name;
    int m_lock = -1;
    QLocalServer* m_server = nullptr;
};

} // namespace tonvik
