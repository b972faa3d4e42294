#include "app/SingleInstance.h"

#include "common/InstanceMessage.h"
#include "platform/LocalPeer.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <memory>
#include <utility>

#include <unistd.h>

namespace tonvik {

QString SingleInstance::defaultName()
{
    // Only in a folder no other user can write to: whoever owns the socket
    // would get the file names of every second start.
    const QString dir = privateRuntimeDir();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/tonvikpro-%1.sock").arg(::getuid());
}

SingleInstance::SingleInstance(QString name) : m_name(name.isEmpty() ? defaultName() : std::move(name)) {}

SingleInstance::~SingleInstance()
{
    // The socket goes before the lock: a start that then finds no socket
    // waits for the lock instead of becoming a second player.
    stopListening();
    if (m_lock >= 0)
        ::close(m_lock);
}

SingleInstance::Start SingleInstance::start(const QStringList& message, int waitMs)
{
    if (m_name.isEmpty())
        return Start::Player; // no private folder: every start runs on its own
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        switch (sendToRunning(message, int(qMax<qint64>(deadline.remainingTime(), 1)))) {
        case HandOver::Taken: return Start::HandedOver;
        case HandOver::TooLong: return Start::TooLong;
        case HandOver::NoAnswer:
            return Start::NoAnswer; // it may still take it: sending again could add the files twice
        case HandOver::NoListener:
        case HandOver::NotTaken: break;
        }
        if (takeLock())
            return Start::Player;
        if (deadline.hasExpired())
            return Start::NoAnswer;
        QThread::msleep(50); // the holder is starting up or quitting
    }
}

SingleInstance::HandOver SingleInstance::sendToRunning(const QStringList& message, int timeoutMs)
{
    if (m_name.isEmpty())
        return HandOver::NoListener;
    const QList<QStringList> pieces = splitInstanceMessage(message);
    if (pieces.isEmpty() || pieces.size() > kMaxInstancePieces)
        return HandOver::TooLong;
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket s;
    s.connectToServer(m_name);
    if (!s.waitForConnected(timeoutMs))
        return HandOver::NoListener;
    if (!peerIsThisUser(s.socketDescriptor()))
        return HandOver::NoListener; // not ours: nothing is sent
    for (const QStringList& piece : pieces) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << piece;
        s.write(bytes);
        // The running player answers each piece once it took it.
        QByteArray answer;
        while (answer.size() < 2) {
            if (s.bytesAvailable() == 0 && !s.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1)))) {
                if (s.state() != QLocalSocket::ConnectedState)
                    return HandOver::NotTaken;
                return deadline.hasExpired() ? HandOver::NoAnswer : HandOver::NotTaken;
            }
            answer += s.read(2 - answer.size());
        }
        if (answer != "ok")
            return HandOver::NotTaken;
    }
    return HandOver::Taken;
}

bool SingleInstance::takeLock()
{
    if (m_lock < 0 && !m_name.isEmpty())
        m_lock = tryLockFile(m_name + QStringLiteral(".lock"));
    return m_lock >= 0;
}

bool SingleInstance::listen()
{
    if (m_server)
        return m_server->isListening();
    if (!takeLock())
        return false;
    // With the lock held, a socket already there was left by a player that
    // was killed: nobody answers on it.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    if (!m_server->listen(m_name))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_server->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            if (!peerIsThisUser(s->socketDescriptor())) {
                s->abort();
                continue;
            }
            serve(s);
        }
    });
    return true;
}

void SingleInstance::serve(QLocalSocket* s)
{
    struct Received {
        QByteArray bytes;  // of the piece on its way
        QStringList names; // of the pieces before it
        int pieces = 0;
    };
    auto received = std::make_shared<Received>();
    connect(s, &QLocalSocket::readyRead, s, [this, s, received] {
        // A long piece can come in parts: wait until it is whole.
        received->bytes += s->read(kMaxInstanceMessage + 1 - received->bytes.size());
        QStringList piece;
        const MessageState state = decodeInstanceMessage(received->bytes, piece);
        if (state == MessageState::Refused || (state == MessageState::Whole && ++received->pieces > kMaxInstancePieces))
            s->abort();
        if (state != MessageState::Whole || s->state() != QLocalSocket::ConnectedState)
            return;
        received->bytes.clear();
        if (takesMessages && !takesMessages()) {
            s->abort();
            return;
        }
        if (piece.value(0) == kMorePiece) {
            received->names += piece.mid(1);
            s->write("ok");
            return;
        }
        if (!piece.isEmpty() && !received->names.isEmpty())
            piece = QStringList{piece.first()} + std::exchange(received->names, {}) + piece.mid(1);
        s->write("ok");
        s->flush();
        // Not from inside the socket's signal: what the message starts may ask
        // a modal question, and the sender hanging up meanwhile deletes the socket.
        QMetaObject::invokeMethod(
            this,
            [this, piece] {
                if (onMessage && (!takesMessages || takesMessages())) // not once shut down meanwhile
                    onMessage(piece);
            },
            Qt::QueuedConnection);
    });
}

void SingleInstance::stopListening()
{
    delete m_server; // closing removes the socket file
    m_server = nullptr;
}

bool SingleInstance::listening() const
{
    return m_server && m_server->isListening();
}

} // namespace tonvik
