#include "app/SingleInstance.h"

#include "common/InstanceMessage.h"
#include "platform/LocalPeer.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <memory>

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
    if (m_server)
        m_server->close();
}

bool SingleInstance::sendToRunning(const QStringList& message, int timeoutMs)
{
    if (m_name.isEmpty())
        return false; // no private folder: every start runs on its own
    QLocalSocket s;
    s.connectToServer(m_name);
    if (!s.waitForConnected(timeoutMs))
        return false;
    if (!peerIsThisUser(s.socketDescriptor()))
        return false; // not ours: nothing is sent, and listen() takes the name over
    QByteArray msg;
    QDataStream out(&msg, QIODevice::WriteOnly);
    out << message;
    s.write(msg);
    if (!s.waitForBytesWritten(timeoutMs))
        return false;
    // The running player answers once it took the message.
    return s.waitForReadyRead(timeoutMs) && s.readAll() == "ok";
}

bool SingleInstance::listen()
{
    if (m_name.isEmpty())
        return false;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // A stale socket of a player that died: nobody answers on it.
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(200) && peerIsThisUser(probe.socketDescriptor()))
            return false;
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_server->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            if (!peerIsThisUser(s->socketDescriptor())) {
                s->abort();
                continue;
            }
            auto received = std::make_shared<QByteArray>();
            connect(s, &QLocalSocket::readyRead, s, [this, s, received] {
                // A long message can come in pieces: wait until it is whole.
                *received += s->read(kMaxInstanceMessage + 1 - received->size());
                QStringList message;
                const MessageState state = decodeInstanceMessage(*received, message);
                if (state == MessageState::Refused)
                    s->abort();
                if (state != MessageState::Whole)
                    return;
                received->clear();
                s->write("ok");
                s->flush();
                if (onMessage)
                    onMessage(message);
            });
        }
    });
    return true;
}

bool SingleInstance::listening() const
{
    return m_server && m_server->isListening();
}

} // namespace tonvik
