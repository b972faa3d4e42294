// The muted-desktop guard against a private PulseAudio with one null sink,
// read back with pactl.
#include "platform/PulseSinkGuard.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace tonvik;

namespace {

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
        m_server.setProcessChannelMode(QProcess::MergedChannels);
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
        skipped = QStringLiteral("the private sound server did not start: ") + QString::fromUtf8(m_server.readAll());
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

} // namespace

TEST(PulseSinkGuard, AMutedOrQuietSinkIsRaisedToTheFloorAndPutBackUnlessTheUserChangedIt)
{
    PrivatePulse pulse;
    if (!pulse.skipped.isEmpty())
        GTEST_SKIP() << pulse.skipped.toStdString();
    struct Case {
        const char* name;
        bool muted;
        const char* before;
        bool raised;
        const char* during;
        const char* userSets; // the user's own change during the alarm, or nullptr
        const char* after;
    } cases[] = {
        {"muted at 0 %", true, "0%", true, "on 50 50", nullptr, "muted 0 0"},
        {"quiet, not muted", false, "10%", true, "on 50 50", nullptr, "on 10 10"},
        {"muted, loud: only unmuted", true, "80%", true, "on 80 80", nullptr, "muted 80 80"},
        {"loud enough: left alone", false, "60%", false, "on 60 60", nullptr, "on 60 60"},
        {"the user's level stays", true, "0%", true, "on 50 50", "35%", "on 35 35"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PrivatePulse::setSpeakers(k.muted, k.before);
        PulseSinkGuard guard;
        EXPECT_EQ(guard.raise(0.2, 0.5), k.raised);
        EXPECT_EQ(PrivatePulse::speakers(), k.during);
        if (k.userSets)
            PrivatePulse::setSpeakers(false, k.userSets);
        guard.restore();
        EXPECT_EQ(PrivatePulse::speakers(), k.after);
        EXPECT_FALSE(guard.raised());
    }
}

TEST(PulseSinkGuard, WithoutASoundServerNothingHappensAndNothingWaits)
{
    const QByteArray old = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");
    PulseSinkGuard guard;
    QElapsedTimer took;
    took.start();
    EXPECT_FALSE(guard.raise(0.2, 0.5));
    guard.restore();
    EXPECT_LT(took.elapsed(), 3000);
    if (old.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", old);
}
