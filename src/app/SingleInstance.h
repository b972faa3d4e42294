#pragma once
// One running player per user: a second start hands its argument to the
// running one (which shows itself and adds it like a drop) and ends.
#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

namespace tonvik {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name "" means the per-user default in the runtime folder.
    explicit SingleInstance(QString name = QString());
    ~SingleInstance() override;

    // Hands the argument to a running player; true when one took it.
    bool sendToRunning(const QString& argText, bool hasArg, int timeoutMs = 1000);
    // Starts listening; false when that failed (no way back through a second start).
    bool listen();
    bool listening() const;

    // A second start arrived: hasArg false when it had no argument.
    std::function<void(const QString& argText, bool hasArg)> onMessage;

    static QString defaultName();

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
};

} // namespace tonvik
