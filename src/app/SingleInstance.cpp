#include "app/SingleInstance.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace tonvik {

QString SingleInstance::defaultName()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QStringLiteral("/tonvikpro-%1.sock").arg(::getuid());
}

SingleInstance::SingleInstance(QString name) : m_name(name.isEmpty() ? defaultName() : std::move(name)) {}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

bool SingleInstance::sendToRunning(const QStringList& message, int timeoutMs)
{
    QLocalSocket s;
    s.connectToServer(m_name);
    if (!s.waitForConnected(timeoutMs))
        return false;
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
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // A stale socket of a player that died: nobody answers on it.
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(200))
            return false;
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_server->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, s, [this, s] {
                // A long message can come in pieces: wait until it is whole.
                QDataStream in(s);
                in.startTransaction();
                QStringList message;
                in >> message;
                if (!in.commitTransaction())
                    return;
                s->write("ok");
                s->flush();
                if (onMessage)
                    onMessage(message);
            });
        }
    });
    return true;
}

bool SingleInstance::listening() const { return m_server && m_server->isListening(); }

} // namespace tonvik
