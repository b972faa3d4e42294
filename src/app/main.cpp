#include "app/AfterFirstPaint.h"
#include "app/CommandLine.h"
#include "app/PlayerPort.h"
#include "app/Lifecycle.h"
#include "app/Mpris.h"
#include "app/Player.h"
#include "app/PlayerParts.h"
#include "app/Windows.h"
#include "app/Commands.h"
#include "app/SingleInstance.h"
#include "app/MainWindow.h"
#include "common/FileNames.h"
#include "common/ProgramDirs.h"
#include "platform/Clock.h"
#include "platform/GstMediaEngine.h"
#include "platform/GstSoundFilter.h"
#include "platform/IniSettingsStore.h"
#include "platform/QtDialogs.h"
#include "platform/QtLauncher.h"
#include "platform/QtTray.h"
#include "platform/LogindSleepInhibitor.h"
#include "platform/PulseSinkGuard.h"
#include "platform/SystemdWakeTimer.h"
#include "platform/TimerFdWakeTimer.h"
#include "platform/WakeTimerSet.h"
#include "platform/QtWindowSystem.h"
#include "platform/Screen.h"
#include "platform/WaveVolume.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QIcon>
#include <QSocketNotifier>

#include <cstdio>
#include <vector>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    char b = 1;
    [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &b, 1);
}

} // namespace

int main(int argc, char** argv)
{
    tonvik::CommandLine cmd;
    tonvik::SingleInstance instance;
    {
        // Read without a display: --help, --version and the transport options
        // work over ssh, and a second start ends before any window exists.
        QCoreApplication pre(argc, argv);
        cmd = tonvik::parseCommandLine(tonvik::programArguments(argc, argv), QDir::currentPath());
        if (cmd.action != tonvik::CommandLine::Action::Run) {
            std::fputs(cmd.text.toLocal8Bit().constData(),
                       cmd.action == tonvik::CommandLine::Action::Print ? stdout : stderr);
            return cmd.exitCode;
        }
        // A player that is starting up or busy gets a few seconds to take it.
        constexpr int kWaitSeconds = 10;
        switch (instance.start(tonvik::secondStartMessage(cmd), kWaitSeconds * 1000)) {
        case tonvik::SingleInstance::Start::HandedOver: return 0;
        case tonvik::SingleInstance::Start::NoAnswer:
            std::fprintf(stderr, "tonvikpro: the running player did not answer within %d seconds\n", kWaitSeconds);
            return 1;
        case tonvik::SingleInstance::Start::TooLong:
            std::fputs("tonvikpro: a name is too long to hand to the running player\n", stderr);
            return 2;
        case tonvik::SingleInstance::Start::Player: break;
        }
        if (!cmd.transport.isEmpty()) {
            std::fputs("tonvikpro: no player is running\n", stderr);
            return 1;
        }
    }
    tonvik::Mpris::preventAutolaunch();
    if (cmd.x11)
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Fractional factors reach the windows as they are: skin pictures are
    // drawn at the next whole one and averaged down, so strokes stay even.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // --zoom multiplies the screen's own factor; a whole product keeps every
    // skin pixel a crisp square.
    if (cmd.zoom > 0)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(cmd.zoom));
    // Qt sees the program's name and its own options only, never a path.
    QList<QByteArray> qtArgs{QByteArray(argv[0])};
    for (const QString& a : std::as_const(cmd.toolkit))
        qtArgs.append(a.toLocal8Bit());
    std::vector<char*> qtArgv;
    for (QByteArray& a : qtArgs)
        qtArgv.push_back(a.data());
    qtArgv.push_back(nullptr);
    int qtArgc = int(qtArgs.size());
    QApplication app(qtArgc, qtArgv.data());
    QApplication::setApplicationName(QStringLiteral("Tonvik Pro"));
    // The installed desktop entry's id: the window's app id on Wayland, so the
    // desktop shows the entry's name and icon for it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tonvikpro.TonvikPro"));
    QApplication::setQuitOnLastWindowClosed(false);
    const tonvik::ProgramDirs dirs(tonvik::ProgramDirs::find(QCoreApplication::applicationDirPath()));

    tonvik::IniSettingsStore settings;
    tonvik::QtDialogs dialogs;
    tonvik::QtScreen screen;
    tonvik::SystemClock clock;
    tonvik::GstSoundFilter sound;
    tonvik::GstEngineFactory engines;
    engines.setSoundFilter(&sound);
    tonvik::StreamVolume volume;
    tonvik::QtLauncher launcher;
    tonvik::QtTray tray;
    tonvik::Services services{&settings, &dialogs, &screen, &clock, &engines, &volume, &launcher, &tray};

    tonvik::LogindSleepInhibitor inhibitor;
    tonvik::QtWindowSystem windowSystem;
    services.windows = &windowSystem;
    services.inhibitor = &inhibitor;
    services.dirs = &dirs;
    tonvik::PulseSinkGuard sink;
    services.sink = &sink;
    tonvik::WakeTimerSet wake(std::make_unique<tonvik::SystemdWakeTimer>(QDBusConnection::sessionBus(),
                                                                         QCoreApplication::applicationFilePath()),
                              std::make_unique<tonvik::TimerFdWakeTimer>());
    services.wake = &wake;
    services.sound = &sound;
    tonvik::Player player(services);
    tonvik::MainWindow window(tonvik::mainWindowParts(player));
    dialogs.setParent(&window);
    tonvik::Windows windows(tonvik::windowsParts(player));
    tonvik::Commands& commands = player.commands();
    tonvik::Lifecycle& lifecycle = player.lifecycle();
    tray.onCommand = [&commands](int code) { commands.run(tonvik::Command(code)); };

    // A desktop logout sends these: run the normal shut-down so nothing is lost.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) == 0) {
        auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &window, [&lifecycle] {
            char b;
            [[maybe_unused]] ssize_t n = ::read(g_signalPipe[0], &b, 1);
            lifecycle.requestQuit();
        });
        struct sigaction sa = {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &sa, nullptr);
        sigaction(SIGINT, &sa, nullptr);
        sigaction(SIGHUP, &sa, nullptr);
    }

    lifecycle.setSecondStartShows(instance.listen());
    instance.onMessage = [controls = tonvik::controlsOf(player)](const QStringList& message) {
        tonvik::takeSecondStart(controls, message);
    };
    QObject::connect(&player.win(), &tonvik::WindowHooks::menuRequested, &window,
                     [&tray](QPoint at) { tray.popupMenu(at); });
    // What arrives once the files are saved would be lost: that start waits for the next player.
    instance.takesMessages = [&lifecycle] { return !lifecycle.shutDownDone(); };
    tonvik::AfterFirstPaint afterPaint(window);
    lifecycle.setPaintGate(&afterPaint);
    // The icon (for the tray and dialogs) loads Qt's picture plug-ins: not before the first paint.
    afterPaint.add(
        [&dirs] { QApplication::setWindowIcon(QIcon(dirs.programDir() + QStringLiteral("tonvikpro.png"))); });
    // Media keys and sound menus; without a session bus the player runs as before.
    tonvik::PlayerPort mediaControls(tonvik::portParts(player));
    tonvik::Mpris mpris(mediaControls);
    mpris.start(tonvik::Mpris::sessionBusAddress());
    window.winId();
    window.skipTaskbar();
    lifecycle.startUp(cmd.paths, cmd.enqueue);
    if (cmd.alarm > 0)
        player.scheduler().startedForAlarm(cmd.alarm);
    if (!cmd.skin.isEmpty())
        player.skin().loadSkin(cmd.skin, false); // a refused skin leaves the one just loaded
    const int status = app.exec();
    // The socket goes while the lock is still held: a start that then finds
    // no socket waits for the lock and becomes the next player.
    instance.stopListening();
    return status;
}
