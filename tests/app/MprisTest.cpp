/*
 * Drives the player's MPRIS service from outside, with playerctl, gdbus and plain D-Bus calls on a
 * private bus, and compares the playback state, the face and the announced signals with what was
 * asked. The fixture brings up bus, port and service in that order, then subscribes a listener
 * over a second connection. Requests are answered while the test turns its event loop, so the
 * helpers process events instead of blocking. The flood test swaps in the real media engine and
 * sends from another thread. The tests after it need no bus: they check a failed start, the cover
 * file handed to the desktop and the metadata map.
 */
#include "app/PlayerPort.h"
#include "app/Mpris.h"
#include "fakes/TestPlayer.h"
#include "mediainfo/Mp3Fixtures.h"
#include "mediainfo/TaggedMedia.h"
#include "playback/Playback.h"
#include "platform/GstMediaEngine.h"
#include "platform/MediaFixtures.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDBusArgument>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace tonvik;

namespace {

// A session bus of the test's own, so nothing reaches the desktop's.
struct PrivateBus {
    QProcess daemon;
    // Stays empty when the daemon is missing or gives no address in time, and the fixture's SetUp
    // skips the test on that.
    QString address;
    PrivateBus()
    {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            return;
        // With --nofork the daemon stays this QProcess's own child, so the destructor's kill
        // reaches it. Descriptor 1 is standard output, where the address is read from below.
        daemon.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
        // The address ends in a line break, which would spoil it as a connection string, hence the
        // trim.
        if (daemon.waitForStarted(5000) && daemon.waitForReadyRead(5000))
            address = QString::fromUtf8(daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        // The wait after the kill lets the process end before QProcess is destroyed. If the daemon
        // was not started, both calls have nothing to do.
        daemon.kill();
        daemon.waitForFinished(3000);
    }
};

// The signals the player sends, as a desktop client hears them.
class Listener : public QObject {
    Q_OBJECT
public:
    // Oldest first, one map for each signal. A map can hold several properties, so tests look for
    // a key and not for a position in the list.
    QList<QVariantMap> changes;
    // Positions in microseconds, the unit of MPRIS: 30 seconds is 30000000.
    QList<qlonglong> seeks;
    // Searches from the newest signal back. With no match the map is empty, so value(key) on it is
    // an invalid QVariant and a comparison with an expected text fails instead of crashing.
    QVariantMap lastOf(const QString& key) const
    {
        for (qsizetype i = changes.size() - 1; i >= 0; --i)
            if (changes[i].contains(key))
                return changes[i];
        return {};
    }
public slots:
    // PropertiesChanged is one signal for all interfaces of the object and names the interface in
    // its first argument, so changes of other interfaces are dropped here. The parameter types
    // must match the SLOT text in SetUp, as Qt finds the slot by that text.
    void propertiesChanged(const QString& iface, const QVariantMap& changed, const QStringList&)
    {
        if (iface == "org.mpris.MediaPlayer2.Player")
            changes.append(changed);
    }
    void seeked(qlonglong at) { seeks.append(at); }
};

// The order of the members matters, since they are destroyed from the last to the first: the
// service goes before the port it was built on, the port before the player, and the bus daemon
// goes last.
struct MprisTest : ::testing::Test {
    PrivateBus bus;
    fakes::TestPlayer t;
    Player& c = t.p();
    std::unique_ptr<PlayerPort> port;
    std::unique_ptr<Mpris> mpris;
    Listener heard;

    // A skip here leaves the test body out, but TearDown still runs, then with a null mpris, which
    // reset() accepts.
    void SetUp() override
    {
        if (bus.address.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed (scripts/install-deps.sh installs it)";
        if (QStandardPaths::findExecutable("playerctl").isEmpty() || QStandardPaths::findExecutable("gdbus").isEmpty())
            GTEST_SKIP() << "playerctl or gdbus is not installed (scripts/install-deps.sh installs them)";
        using fixtures::mp3Bytes;
        using fixtures::tag;
        // The entry names differ from the tag titles, so a title read over the bus shows which of
        // the two was used.
        c.pl().append("first", t.write("a.mp3", mp3Bytes(4000, tag("Tagged Title", "The Artist", "The Album"))));
        c.pl().append("second", t.write("b.mp3", mp3Bytes(4000, tag("Second Song"))));
        port = std::make_unique<PlayerPort>(portParts(c));
        mpris = std::make_unique<Mpris>(*port);
        ASSERT_TRUE(mpris->start(bus.address));
        // A connection apart from the service's own, so the signals really travel through the
        // daemon. Qt keeps it under this name after the local handle is gone, until TearDown
        // disconnects it.
        QDBusConnection client = QDBusConnection::connectToBus(bus.address, "mpris-test-client");
        ASSERT_TRUE(client.connect(Mpris::kServiceName, Mpris::kObjectPath, "org.freedesktop.DBus.Properties",
                                   "PropertiesChanged", &heard,
                                   SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
        ASSERT_TRUE(client.connect(Mpris::kServiceName, Mpris::kObjectPath, "org.mpris.MediaPlayer2.Player", "Seeked",
                                   &heard, SLOT(seeked(qlonglong))));
    }
    void TearDown() override
    {
        // The service leaves while the daemon still runs, as the bus member outlives this method.
        mpris.reset();
        QDBusConnection::disconnectFromBus("mpris-test-client");
    }

    // Runs a desktop tool against the bus while the player keeps answering.
    QString run(const QString& tool, const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Points the tool at the private bus; with the inherited address it would talk to the
        // desktop's.
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address);
        p.setProcessEnvironment(env);
        p.start(tool, args);
        p.waitForStarted(5000);
        QElapsedTimer clock;
        clock.start();
        // Waiting with waitForFinished would stop the event loop in which the player answers, and
        // the tool would wait for a reply that cannot come. A tool that fails to start is
        // NotRunning already and ends the loop at once.
        while (p.state() != QProcess::NotRunning && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        settle();
        // Standard error is not read, so a tool that fails without printing a result gives an
        // empty string.
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    QString ctl(const QStringList& args) { return run("playerctl", QStringList{"-p", "tonvikpro"} + args); }
    // Returns the value as gdbus prints it, a tuple holding a variant: a MaximumRate of 1.5 reads
    // "(<1.5>,)".
    QString property(const QString& iface, const QString& name)
    {
        return run("gdbus", {"call", "--address", bus.address, "--dest", Mpris::kServiceName, "--object-path",
                             Mpris::kObjectPath, "--method", "org.freedesktop.DBus.Properties.Get", iface, name});
    }
    // Lets the signals of the last request arrive.
    void settle()
    {
        // Runs for the full 150 ms even when nothing arrives, because a signal that is not sent
        // cannot be waited for. Tests that expect silence rely on this.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 150)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
};

} // namespace

TEST_F(MprisTest, TransportRunsTheButtonsOperationsAndTheStatusFollows)
{
    EXPECT_EQ(ctl({"status"}), "Stopped");
    ctl({"play"});
    EXPECT_TRUE(c.playback().state().playing);
    EXPECT_EQ(ctl({"status"}), "Playing");
    EXPECT_EQ(ctl({"metadata", "title"}), "Tagged Title");
    EXPECT_EQ(ctl({"metadata", "artist"}), "The Artist");
    EXPECT_EQ(ctl({"metadata", "album"}), "The Album");
    EXPECT_TRUE(ctl({"metadata", "xesam:url"}).endsWith("/a.mp3"));

    ctl({"next"});
    // The current track counts from 1, so 2 is the second entry.
    EXPECT_EQ(c.playback().state().current, 2);
    EXPECT_EQ(t.label(Label::Track), " 2") << "the track display";
    QVariantMap meta;
    // A map nested in a variant reaches the slot as a QDBusArgument still to be unpacked, unlike
    // the outer map, which Qt has already converted.
    heard.lastOf("Metadata").value("Metadata").value<QDBusArgument>() >> meta;
    EXPECT_EQ(meta.value("xesam:title"), "Second Song") << "the change was announced";
    EXPECT_EQ(ctl({"metadata", "title"}), "Second Song");

    ctl({"pause"});
    EXPECT_TRUE(c.playback().state().paused);
    EXPECT_TRUE(t.light(Light::Paused)) << "the pause light";
    EXPECT_EQ(heard.lastOf("PlaybackStatus").value("PlaybackStatus"), "Paused");
    // MPRIS has Pause and PlayPause as separate methods, so a second Pause must leave the player
    // paused.
    ctl({"pause"});
    EXPECT_TRUE(c.playback().state().paused) << "Pause does not toggle";
    ctl({"play-pause"});
    EXPECT_FALSE(c.playback().state().paused);
    EXPECT_EQ(heard.lastOf("PlaybackStatus").value("PlaybackStatus"), "Playing");
    ctl({"previous"});
    EXPECT_EQ(c.playback().state().current, 1);
    ctl({"stop"});
    EXPECT_FALSE(c.playback().state().playing);
    EXPECT_TRUE(t.light(Light::Stopped)) << "the stop light";
    EXPECT_EQ(heard.lastOf("PlaybackStatus").value("PlaybackStatus"), "Stopped");

    // The space in the name checks that the address leads back to the same path.
    const QString c3 = t.write("c d.mp3", fixtures::mp3Bytes(4000));
    ctl({"open", QUrl::fromLocalFile(c3).toString()});
    EXPECT_EQ(c.pl().paths(), QStringList({c3})) << "an opened file replaces the playlist";
    EXPECT_TRUE(c.playback().state().playing);
    ctl({"open", "ftp://x/y.mp3"});
    EXPECT_EQ(c.pl().paths(), QStringList({c3})) << "a scheme it does not play changes nothing";
    // %00 decodes to a NUL. Cut there, the address would name the test's folder, which holds a.mp3
    // and b.mp3 as well, and the playlist would no longer be the one song.
    ctl({"open", QUrl::fromLocalFile(t.dir.path()).toString() + "/%00x.mp3"});
    EXPECT_EQ(c.pl().paths(), QStringList({c3})) << "a name cut at its NUL would add the whole folder";
}

TEST_F(MprisTest, LoopShuffleVolumeAndRateSetTheFaceLikeItsOwnControls)
{
    struct Loop {
        const char* set;
        // What LoopStatus reads after the set. It differs from the value set in the Playlist row,
        // where the player has no matching state and reports None.
        const char* reads;
        bool repeat;
    } loops[] = {{"Track", "Track", true}, {"None", "None", false}, {"Playlist", "None", false}};
    // Track comes first so that None has a repeat to switch off.
    for (const Loop& k : loops) {
        ctl({"loop", k.set});
        EXPECT_EQ(c.playback().state().repeat, k.repeat) << k.set;
        EXPECT_EQ(t.light(Light::Repeat), k.repeat) << "the repeat light";
        EXPECT_EQ(ctl({"loop"}), k.reads);
    }
    EXPECT_EQ(heard.lastOf("LoopStatus").value("LoopStatus"), "None") << "Playlist is told back as None";

    ctl({"shuffle", "On"});
    EXPECT_TRUE(c.playback().state().shuffle);
    EXPECT_TRUE(t.light(Light::Shuffle)) << "the shuffle light";
    EXPECT_EQ(heard.lastOf("Shuffle").value("Shuffle"), true);
    ctl({"shuffle", "Off"});
    EXPECT_FALSE(c.playback().state().shuffle);

    ctl({"volume", "0.25"});
    EXPECT_FLOAT_EQ(t.slider(Slider::Volume), 0.25f);
    EXPECT_EQ(t.label(Label::Volume), " 25");
    EXPECT_EQ(heard.lastOf("Volume").value("Volume").toDouble(), 0.25);

    // The rate is set through gdbus, with "<1.25>" as its text form of a variant holding a double.
    run("gdbus",
        {"call", "--address", bus.address, "--dest", Mpris::kServiceName, "--object-path", Mpris::kObjectPath,
         "--method", "org.freedesktop.DBus.Properties.Set", "org.mpris.MediaPlayer2.Player", "Rate", "<1.25>"});
    // The knob runs from 0 to 1 over the rates 0.5 to 1.5, so a rate of 1.25 puts it at 1.25 - 0.5
    // = 0.75.
    EXPECT_FLOAT_EQ(t.slider(Slider::Rate), 0.75f) << "the speed knob";
    EXPECT_EQ(property("org.mpris.MediaPlayer2.Player", "MaximumRate"), "(<1.5>,)");
    EXPECT_EQ(property("org.mpris.MediaPlayer2", "Identity"), "(<'Tonvik Pro'>,)");
    EXPECT_EQ(property("org.mpris.MediaPlayer2", "DesktopEntry"), "(<'tonvikpro'>,)");
}

TEST_F(MprisTest, SeekAndSetPositionMoveTheTrackAndAreAnnounced)
{
    // In seconds; the same length is expected below as 100000000 microseconds in mpris:length.
    t.engines.duration = 100;
    ctl({"play"});
    ASSERT_NE(t.engines.last, nullptr);
    // Drops the calls that starting the track made, so the list compared next holds the request's
    // own.
    t.engines.log.calls.clear();
    ctl({"position", "30"}); // SetPosition on the current track
    EXPECT_EQ(t.engines.log.calls.filter("SetPosition"), QStringList({"SetPosition:30"}));
    // 30 + 10 = 40. The engine has not reported a position in between, so the player has to count
    // from the place it asked for.
    ctl({"position", "10+"}); // Seek, before a tick: from where the last one landed
    EXPECT_EQ(t.engines.log.calls.filter("SetPosition").last(), "SetPosition:40");
    EXPECT_EQ(heard.seeks, QList<qlonglong>({30000000, 40000000}));
    EXPECT_EQ(ctl({"metadata", "mpris:length"}), "100000000");

    // A jump made on the face (the skip button) is a seek too; the monitor's
    // own ticks are not.
    heard.seeks.clear();
    // 0.2 s past the last jump, as ordinary playing would give. The single seek expected at the
    // end shows that this tick announced nothing, and that the skip went from 40 to 50 seconds.
    t.engines.last->at = 40.2;
    c.playback().monitorTick();
    settle();
    c.commands().run(Command::Forward); // forward 10 s
    c.playback().monitorTick();
    settle();
    EXPECT_EQ(heard.seeks, QList<qlonglong>({50000000}));
}

TEST_F(MprisTest, ATrackThatStartsAgainIsNoSeekAndAVolumeChangeIsToldOnce)
{
    t.engines.duration = 100;
    ctl({"play"});
    ASSERT_NE(t.engines.last, nullptr);
    // To the monitor this is a leap from the start to 50 s, which counts as a seek and is cleared
    // below before the real check.
    t.engines.last->at = 50;
    c.playback().monitorTick();
    settle();
    heard.seeks.clear();       // the jump to 50 made here
    c.playback().playEntry(1); // the same entry from its start, as a double click or repeat gives
    // The position has now dropped from 50 back to the start. That looks like a jump as well, but
    // it belongs to a track start and must stay unannounced.
    c.playback().monitorTick();
    settle();
    EXPECT_TRUE(heard.seeks.isEmpty()) << heard.seeks.size() << " Seeked at a track start";

    // Neither number has an exact binary form, so a level read back as a float differs slightly
    // from the double that was set. That difference must not count as a second change.
    for (const char* v : {"0.3", "0.55"}) {
        heard.changes.clear();
        ctl({"volume", v});
        c.scheduler().tick(); // the clock's second looks at the device's level
        settle();
        // Exactly one: none would mean the change was not told, two that the level read back was
        // told again.
        EXPECT_EQ(std::count_if(heard.changes.begin(), heard.changes.end(),
                                [](const QVariantMap& m) { return m.contains("Volume"); }),
                  1)
            << v;
    }
}

TEST_F(MprisTest, NotANumberForVolumeOrRateChangesNothing)
{
    // A known volume to compare with afterwards; the rate knob's place is read below instead.
    ctl({"volume", "0.4"});
    ctl({"play"});
    const float rateKnob = t.slider(Slider::Rate);
    // A connection of this name exists since SetUp, so Qt hands that one back and opens no other.
    QDBusConnection client = QDBusConnection::connectToBus(bus.address, "mpris-test-client");
    for (const char* name : {"Volume", "Rate"}) {
        QDBusMessage set = QDBusMessage::createMethodCall(Mpris::kServiceName, Mpris::kObjectPath,
                                                          "org.freedesktop.DBus.Properties", "Set");
        // Set takes a variant as its third argument; the QDBusVariant wrapper makes Qt send one
        // and not a bare double.
        set << "org.mpris.MediaPlayer2.Player" << name << QVariant::fromValue(QDBusVariant(qQNaN()));
        // Not waited for: a blocking call would keep this thread from its event loop. An error in
        // reply would be fine too, since the state alone is checked.
        client.asyncCall(set);
        settle();
    }
    EXPECT_FLOAT_EQ(t.slider(Slider::Volume), 0.4f);
    EXPECT_FLOAT_EQ(t.slider(Slider::Rate), rateKnob);
    // In MPRIS a Rate of 0 acts as Pause, so a NaN mistaken for 0 would show up in these two
    // checks.
    EXPECT_TRUE(c.playback().state().playing) << "not taken for a rate of 0";
    EXPECT_FALSE(c.playback().state().paused);
}

namespace {

// A desktop client that floods the player with property sets from its own
// thread and connection, not waiting for answers.
class Flood : public QThread {
public:
    Flood(QString address, int count) : m_address(std::move(address)), m_count(count) {}
    // Even numbers set the volume to i/count, odd ones the rate to 0.5 + i/count. With 10000 sets
    // the last volume is 0.9998 and the last rate 1.4999.
    void run() override
    {
        {
            // The inner block ends this handle before disconnectFromBus, as Qt keeps a connection
            // open while a handle still refers to it.
            QDBusConnection bus = QDBusConnection::connectToBus(m_address, "mpris-flood");
            for (int i = 0; i < m_count; ++i) {
                QDBusMessage set = QDBusMessage::createMethodCall(Mpris::kServiceName, Mpris::kObjectPath,
                                                                  "org.freedesktop.DBus.Properties", "Set");
                set << "org.mpris.MediaPlayer2.Player" << (i % 2 ? "Rate" : "Volume")
                    << QVariant::fromValue(QDBusVariant(i % 2 ? 0.5 + double(i) / m_count : double(i) / m_count));
                bus.send(set);
            }
            // Answered once every set before it has been taken.
            QDBusMessage get = QDBusMessage::createMethodCall(Mpris::kServiceName, Mpris::kObjectPath,
                                                              "org.freedesktop.DBus.Properties", "Get");
            get << "org.mpris.MediaPlayer2.Player"
                << "Volume";
            // D-Bus keeps the order of messages between two connections, so this reply follows the
            // sets and the thread's end marks the end of the flood.
            bus.call(get, QDBus::Block, 60000);
        }
        QDBusConnection::disconnectFromBus("mpris-flood");
    }

private:
    QString m_address;
    int m_count;
};

} // namespace

TEST_F(MprisTest, AFloodOfPropertySetsDoesNotHoldKeyPresses)
{
    // On the real engine, where every rate is a seek of the stream.
    mpris.reset();
    // Declared before the player that uses it, so it is destroyed after it.
    GstEngineFactory engines;
    fakes::TestPlayer real(&engines);
    Player& rc = real.p();
    rc.pl().append("long", real.write("long.wav", testmedia::wavBytes(60, 8000, 1)));
    rc.playback().selectTrack(1);
    rc.playback().play();
    // The real engine starts with the help of the event loop, so the state is polled while events
    // run.
    ASSERT_TRUE(testmedia::waitWithEvents([&] { return rc.playback().state().playing; }, 10000));
    PlayerPort realPort(portParts(rc));
    Mpris realMpris(realPort);
    // Takes the same service name as the fixture's Mpris, which is why that one was reset at the
    // top of the test.
    ASSERT_TRUE(realMpris.start(bus.address));

    Flood flood(bus.address, 10000);
    QElapsedTimer clock;
    clock.start();
    flood.start();
    // The longest time in milliseconds from posting a key press to its end.
    qint64 worst = 0;
    int answered = 0;
    // A key press every 20 ms while the sets arrive, answered as the window would.
    while (!flood.isFinished() && clock.elapsed() < 60000) {
        QElapsedTimer pressed;
        pressed.start();
        bool done = false;
        // Queued, so the press takes its turn in this thread's event loop along with the incoming
        // requests, and the time measured includes what those hold up. The lambda refers to locals
        // of this pass, so the pass must not end before it has run.
        QMetaObject::invokeMethod(
            &heard,
            [&] {
                rc.commands().keyPress(u'x');
                worst = std::max(worst, pressed.elapsed());
                done = true;
            },
            Qt::QueuedConnection);
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ++answered;
        // No events are handled during the sleep, so requests can gather before the next press.
        QThread::msleep(20);
    }
    ASSERT_TRUE(flood.wait(60000));
    settle();
    // Without a single press, worst would still be 0 and the limit below would pass unproved.
    EXPECT_GT(answered, 0);
    EXPECT_LT(worst, 100) << "ms for a key press during the flood";
    // Successive sets of one property lie 2/10000 apart, so a tolerance of 1/10000 tells the last
    // from the one before it.
    EXPECT_NEAR(real.slider(Slider::Volume), 9998.0 / 10000, 1e-4) << "the last volume set wins";
    EXPECT_NEAR(real.slider(Slider::Rate), 9999.0 / 10000, 1e-4) << "the last rate set wins";
}

TEST(MprisNoBus, WithoutASessionBusThePlayerStaysOffTheBusSilently)
{
    fakes::TestPlayer t;
    PlayerPort port(portParts(t.p()));
    Mpris none(port);
    EXPECT_FALSE(none.start(QString()));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(none.start("unix:path=/nonexistent/bus"));
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(none.active());

    // The environment belongs to the whole process, so the values are kept to be put back at the
    // end.
    const QByteArray session = qgetenv("DBUS_SESSION_BUS_ADDRESS"), runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", t.dir.path().toUtf8());
    EXPECT_EQ(Mpris::sessionBusAddress(), "") << "never an autolaunch";
    // An empty plain file is enough: the address is made from the file being there, without
    // connecting to it.
    t.write("bus", "");
    EXPECT_EQ(Mpris::sessionBusAddress(), "unix:path=" + t.path("bus"));
    QFile::remove(t.path("bus"));
    Mpris::preventAutolaunch(); // names the socket that is not there, so nothing starts a bus
    EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), ("unix:path=" + t.path("bus")).toUtf8());
    clock.restart();
    EXPECT_FALSE(none.start(Mpris::sessionBusAddress()));
    EXPECT_LT(clock.elapsed(), 2000);
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", runtime);
    // Put back only if it had a value, so a variable that was unset stays unset.
    if (!session.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", session);
}

TEST(MprisCover, AnEmbeddedCoverIsHandedOverAsAPictureFileNeverAsTheSong)
{
    fakes::TestPlayer t;
    Player& c = t.p();
    const QString song = testmedia::makeTagged(t.dir.path(), testmedia::kTaggedFormats[2]); // FLAC, red picture
    if (song.isEmpty())
        GTEST_SKIP() << "flac or sox is not installed (scripts/install-deps.sh installs them)";
    fakes::configOf(c).useTagCover = 1;
    c.pl().append("song", song);
    // Outside the block, so the file can be looked for after the port is gone.
    QString file;
    {
        PlayerPort port(portParts(c));
        c.playback().selectTrack(1);
        c.playback().play();
        ASSERT_TRUE(c.playback().state().playing);
        // For a cover inside the tags the player names the song itself as the cover's source, and
        // that path must not go out as the art address.
        ASSERT_EQ(c.cover().lastCover(), song);
        const QUrl art(port.state().artUrl);
        ASSERT_TRUE(art.isLocalFile()) << art.toString().toStdString();
        file = art.toLocalFile();
        EXPECT_NE(file, song);
        const QImage img(file);
        ASSERT_FALSE(img.isNull()) << "a picture a desktop can read";
        // A threshold and not an exact red, which a lossy picture format need not keep.
        EXPECT_GT(img.pixelColor(4, 4).red(), 200);
        EXPECT_EQ(port.state().artUrl, art.toString()) << "made once per song";

        const QString picture = t.path("Known Artist - Known Album.jpg");
        QFile::copy(t.path("embedded.jpg"), picture);
        // Playing again makes the player look for the cover anew, now that the picture is in
        // place.
        c.playback().play(); // now a picture beside the song wins, and is handed over as it is
        EXPECT_EQ(port.state().artUrl, QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded));
    }
    // The port removes the picture it saved when it is destroyed, at the end of the block above.
    EXPECT_FALSE(QFile::exists(file)) << "no saved cover is left behind";
}

TEST(MprisMetadata, AProperAddressTheTagsNumbersAndNoArtForTheNoCoverPicture)
{
    fakes::TestPlayer t;
    Player& c = t.p();
    const QString dir = t.path(QString::fromUtf8("F\u00fcr Elise"));
    QDir().mkpath(dir);
    const QString song = testmedia::makeTagged(dir, testmedia::kTaggedFormats[2], "a b#1"); // FLAC, picture
    if (song.isEmpty() || !testmedia::have("metaflac"))
        GTEST_SKIP() << "flac or sox is not installed (scripts/install-deps.sh installs them)";
    ASSERT_TRUE(testmedia::run("metaflac", {"--set-tag=ALBUMARTIST=Various Artists", song}));
    const QString plain = t.write("plain.mp3", fixtures::mp3Bytes(4000)); // no tag, no picture
    t.write("nocover.bmp", QByteArray());
    QImage(4, 4, QImage::Format_RGB32).save(t.path("nocover.bmp"), "BMP");
    fakes::configOf(c).useTagCover = 1;
    // The detour through /../ names the same file, and the address given to the desktop must come
    // out without it.
    c.pl().append("song", dir + QString::fromUtf8("/../F\u00fcr Elise/a b#1.flac"));
    c.pl().append("plain", plain);
    PlayerPort port(portParts(c));
    // Not started: metadata() is asked directly and needs no bus.
    Mpris mpris(port);

    c.playback().playEntry(1);
    ASSERT_TRUE(c.playback().state().playing);
    QVariantMap m = mpris.metadata();
    const QString url = m.value("xesam:url").toString();
    EXPECT_EQ(url, QUrl::fromLocalFile(song).toString(QUrl::FullyEncoded));
    // The name is encoded as UTF-8 bytes: ü is C3 BC, the space 20 and # 23. A bare # would begin
    // a fragment and cut the name short.
    EXPECT_TRUE(url.endsWith("/F%C3%BCr%20Elise/a%20b%231.flac")) << url.toStdString();
    EXPECT_FALSE(url.contains("/../")) << url.toStdString();
    EXPECT_EQ(QUrl(url).toLocalFile(), song);
    EXPECT_EQ(m.value("xesam:trackNumber"), 3);
    EXPECT_EQ(m.value("xesam:genre").toStringList(), QStringList{"Rock"});
    EXPECT_EQ(m.value("xesam:albumArtist").toStringList(), QStringList{"Various Artists"});
    EXPECT_TRUE(m.contains("mpris:artUrl")) << "the song's own picture";

    c.playback().playEntry(2);
    ASSERT_EQ(c.cover().lastCover(), t.path("nocover.bmp")) << "the face shows its no-cover picture";
    m = mpris.metadata();
    EXPECT_FALSE(m.contains("mpris:artUrl")) << m.value("mpris:artUrl").toString().toStdString();
    // Missing values are left out of the map altogether, not sent as 0 or empty lists.
    for (const char* key : {"xesam:trackNumber", "xesam:genre", "xesam:albumArtist"})
        EXPECT_FALSE(m.contains(key)) << key << " of a file without tags";
}

#include "MprisTest.moc"
