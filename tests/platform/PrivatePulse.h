#pragma once
// A private PulseAudio with one null sink ("speakers"), for the checks that
// need a real sound server.
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace tonvik::testmedia {

// A sound server of the test's own, in PULSE_SERVER while it lives.
class PrivatePulse {
public:
    QString skipped; // why the server could not be had

    PrivatePulse()
    {
        for (const char* tool : {"pulseaudio", "pactl"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
                skipped = QStringLiteral("%1 is not installed (scripts/install-deps.sh installs it)").arg(tool);
                return;
            }
        m_old = qgetenv("PULSE_SERVER");
        const QString socket = m_dir.path() + QStringLiteral("/native");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.remove(QStringLiteral("PULSE_RUNTIME_PATH"));
        m_server.setProcessEnvironment(env);
        // To a file: a pipe that nobody reads while a test waits would stop
        // the server at its first log line.
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.setStandardOutputFile(m_dir.filePath(QStringLiteral("server.log")));
        m_server.start(QStringLiteral("pulseaudio"),
                       {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes", "-L",
                        "module-null-sink sink_name=speakers rate=44100 channels=2", "-L",
                        "module-native-protocol-unix socket=" + socket + " auth-anonymous=1"});
        qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
        QDeadlineTimer limit(10000);
        while (!limit.hasExpired()) {
            if (pactl({"info"}).contains(QLatin1String("Server Name")))
                return;
            QThread::msleep(100);
        }
        skipped = QStringLiteral("the private sound server did not start: ") + logText();
    }
    ~PrivatePulse()
    {
        m_server.terminate();
        m_server.waitForFinished(3000);
        if (m_old.isNull())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", m_old);
    }

    QString logText() const
    {
        QFile f(m_dir.filePath(QStringLiteral("server.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static QString pactl(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral("pactl"), args);
        p.waitForFinished(5000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The speakers as "muted 50 50": mute and both channels' percent.
    static QString speakers()
    {
        const bool muted = pactl({"get-sink-mute", "speakers"}).contains(QLatin1String("yes"));
        QStringList percents;
        auto it = QRegularExpression(QStringLiteral("(\\d+)%")).globalMatch(pactl({"get-sink-volume", "speakers"}));
        while (it.hasNext())
            percents << it.next().captured(1);
        return (muted ? QStringLiteral("muted ") : QStringLiteral("on ")) + percents.join(u' ');
    }
    static void setSpeakers(bool muted, const char* volume)
    {
        pactl({"set-sink-mute", "speakers", muted ? "1" : "0"});
        pactl({"set-sink-volume", "speakers", QLatin1String(volume)});
    }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    QByteArray m_old;
};

} // namespace tonvik::testmedia
