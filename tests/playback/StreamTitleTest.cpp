// A network radio through the real engine: a small ICY server of the test's
// own sends an MP3 with the station's name in its headers and the song's title
// in metadata blocks, as internet radios do.
#include "app/Mpris.h"
#include "app/PlayerPort.h"
#include "fakes/TestPlayer.h"
#include "mediainfo/TaggedMedia.h"
#include "platform/GstMediaEngine.h"
#include "playback/Playback.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace tonvik;

namespace {

// Serves the MP3 in a loop at about its own rate; with "Icy-MetaData: 1" in
// the request, a metadata block after every 4096 bytes. The title changes
// every two seconds through the titles given, the last one stays.
const char* const kIcyServer = R"PY(
import socket, sys, time, threading
mp3 = open(sys.argv[1], 'rb').read()
titles = sys.argv[2:]
metaint = 4096
srv = socket.socket()
srv.bind(('127.0.0.1', 0))
srv.listen(4)
print(srv.getsockname()[1], flush=True)
def meta(title):
    text = ("StreamTitle='%s';" % title).encode('utf-8')
    n = (len(text) + 15) // 16
    return bytes([n]) + text.ljust(n * 16, b'\0')
def serve(c):
    try:
        req = b''
        while b'\r\n\r\n' not in req:
            d = c.recv(4096)
            if not d:
                return
            req += d
        icy = b'icy-metadata: 1' in req.lower()
        head = b'ICY 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name: Test Station\r\nicy-br: 128\r\n'
        if icy:
            head += b'icy-metaint: %d\r\n' % metaint
        c.sendall(head + b'\r\n')
        start = time.time(); sent = 0; pos = 0
        while True:
            title = titles[min(int((time.time() - start) / 2), len(titles) - 1)]
            chunk = (mp3 + mp3)[pos:pos + metaint]
            pos = (pos + metaint) % len(mp3)
            c.sendall(chunk + (meta(title) if icy else b''))
            sent += len(chunk)
            ahead = sent / 16000.0 - (time.time() - start) - 1.0
            if ahead > 0:
                time.sleep(ahead)
    except OSError:
        pass
    finally:
        c.close()
while True:
    c, _ = srv.accept()
    threading.Thread(target=serve, args=(c,), daemon=True).start()
)PY";

// Runs the script as a child process on a three-second tone. The port stays 0 when a tool is
// missing or the script does not report in time, which the test takes as a reason to skip.
struct IcyServer {
    QProcess process;
    int port = 0;
    IcyServer(const QString& dir, const QStringList& titles)
    {
        const QString wav = dir + "/tone.wav", mp3 = dir + "/tone.mp3", script = dir + "/icy.py";
        // The constant 128 kbit/s matters: it is 16000 bytes a second, the figure the script paces
        // itself by. With a metadata block after every 4096 bytes, the title is repeated about
        // four times a second.
        if (!testmedia::have("python3") || !testmedia::have("lame") || !testmedia::have("sox") ||
            !testmedia::run("sox", {"-n", "-r", "44100", "-c", "2", wav, "synth", "3", "sine", "440"}) ||
            !testmedia::run("lame", {"--quiet", "-t", "-b", "128", wav, mp3}))
            return;
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        f.write(kIcyServer);
        f.close();
        process.start("python3", QStringList{script, mp3} + titles);
        // The script binds to port 0, so the system picks a free one, and prints it after it has
        // begun to listen. Once the line is read, a connection can be made.
        if (process.waitForStarted(5000) && process.waitForReadyRead(5000))
            port = process.readLine().trimmed().toInt();
    }
    ~IcyServer()
    {
        // The script accepts connections for ever, so it has to be killed; waiting for it keeps
        // QProcess from being destroyed while its child still runs.
        process.kill();
        process.waitForFinished(3000);
    }
};

// The factory is declared before the player because members are built in that order and the player
// takes the factory's address.
struct RealPlayer {
    GstEngineFactory real;
    fakes::TestPlayer t{&real};
    // Runs the monitor, as its timer would, until `done` or the deadline.
    template <class F> bool runUntil(F done, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms) {
            // Playback turns its monitor off when nothing plays, and a timer would then not tick
            // either.
            if (t.p().playback().monitorRunning())
                t.p().playback().monitorTick();
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        return done();
    }
};

} // namespace

TEST(StreamTitle, ARadioShowsItsSongAndStationAsTheyChangeAndItsTimeCountsUp)
{
    RealPlayer r;
    fakes::TestPlayer& t = r.t;
    // The server counts its title time from the connection, so "First Song" is sent for the first
    // two seconds after play() connects and "Second Song" from then on.
    IcyServer server(t.dir.path(), {"First Song", "Second Song"});
    if (server.port == 0)
        GTEST_SKIP() << "python3, lame or sox is not installed (scripts/install-deps.sh installs them)";
    Player& c = t.p();
    // arg() fills the lowest-numbered marker, here %1, and leaves %20 alone. A second arg() on
    // this string would take the %20 for a marker and spoil the address.
    const QString url = QStringLiteral("http://127.0.0.1:%1/My%20Radio").arg(server.port);
    // Name and address start out the same, so the checks after play() show that the name alone is
    // decoded.
    c.pl().append(url, url); // as a playlist file names an address
    PlayerPort port(portParts(c));
    Mpris mpris(port);
    c.playback().selectTrack(1);
    c.playback().play();
    EXPECT_EQ(c.pl().name(0), QStringLiteral("http://127.0.0.1:%1/My Radio").arg(server.port)) << "no %20";
    EXPECT_EQ(c.pl().path(0), url) << "the address itself stays as it is";

    // The song comes from the StreamTitle in the metadata, the station in brackets from the
    // icy-name header.
    const QString first = "First Song (Test Station)";
    // The wait ticks every 10 ms or so, often enough to catch a title that is on for two seconds.
    ASSERT_TRUE(r.runUntil([&] { return c.playback().state().songName == first; }, 8000))
        << c.playback().state().songName.toStdString();
    EXPECT_EQ(c.pl().name(0), first) << "the list";
    EXPECT_EQ(t.label(Label::Title), first) << "the title strip";
    EXPECT_EQ(port.state().title, first) << "the media controls";
    // Checked apart from the port's state because Mpris builds its own metadata map, with the
    // title under the standard xesam:title key.
    EXPECT_EQ(mpris.metadata().value("xesam:title").toString(), first);

    ASSERT_TRUE(r.runUntil([&] { return c.playback().state().songName.startsWith("Second Song"); }, 8000))
        << "a new song on the radio shows";
    EXPECT_EQ(t.label(Label::Title), "Second Song (Test Station)");
    ASSERT_TRUE(r.runUntil([&] { return c.playback().state().timeShown >= 2; }, 8000)) << "the time counts up";
    // The seconds are padded to two digits, so 2 gives "0:02". The fixed "0:" holds because the
    // test is over well within a minute. No tick runs between the wait and this check, so label
    // and state agree.
    EXPECT_EQ(t.label(Label::Time), QStringLiteral("0:%1").arg(c.playback().state().timeShown, 2, 10, QChar(u'0')));
    // The port's position is a fraction of a second apart from the monitor's last reading at most,
    // hence the tolerance.
    EXPECT_NEAR(port.state().position, c.playback().state().elapsed, 0.5) << "the media controls' position follows";
    EXPECT_FALSE(port.state().canSeek());
    EXPECT_EQ(t.slider(Slider::Position), 0.f) << "the knob rests at the start of a live stream";

    c.playback().stop();
    // Checked with no tick in between, so stop() itself has to put the station's name back.
    EXPECT_EQ(c.pl().name(0), "Test Station") << "the entry keeps the station, not the song that was on";
}
