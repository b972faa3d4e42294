#pragma once
// One running player per user: a second start hands its request (files to
// open or enqueue, a transport command) to the running one and ends.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QLocalServer;

namespace tonvik {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name "" means the per-user default in the runtime folder.
    explicit SingleInstance(QString name = QString());
    ~SingleInstance() override;

    // Hands the message to a running player; true when one took it.
    bool sendToRunning(const QStringList& message, int timeoutMs = 1000);
    // Starts listening; false when that failed (no way back through a second start).
    bool listen();
    bool listening() const;

    // A second start arrived with its message (empty: no request).
    std::function<void(const QStringList& message)> onMessage;

    static QString defaultName();

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
};

} // namespace tonvik
