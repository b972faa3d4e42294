/*
 * Drives the player through its command codes, its skin keys and its tray menu, and checks the
 * socket by which a second start reaches the first. Commands act on fakes: the launcher, dialogs
 * and tray record what they were asked, and Recorder writes down the requests sent to the windows.
 * The socket tests need two threads, because the running side answers only while its event loop is
 * turning and the sending side blocks until it is answered.
 */
#include "app/Commands.h"
#include "app/Lifecycle.h"
#include "app/SingleInstance.h"
#include "fakes/TestPlayer.h"
#include "prefs/TrayMenu.h"

#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QDataStream>
#include <QLocalSocket>
#include <gtest/gtest.h>

#include <thread>

using namespace tonvik;

namespace {

// Puts the window requests into one list of words, so a test can compare their order as well as
// their number. The connected lambdas hold the address of this object, so it must not be copied or
// moved once attached.
struct Recorder {
    QStringList calls;
    void attach(Player& c)
    {
        QObject::connect(&c.win(), &WindowHooks::mainVisibleRequested,
                         [this](bool on) { calls << (on ? "show" : "hide"); });
        QObject::connect(&c.win(), &WindowHooks::onTopRequested, [this](bool on) { calls << (on ? "top" : "nottop"); });
        QObject::connect(&c.win(), &WindowHooks::closeRequested, [this] { calls << "close"; });
        QObject::connect(&c.win(), &WindowHooks::trackInfoRequested, [this] { calls << "info"; });
        QObject::connect(&c.win(), &WindowHooks::preferencesRequested, [this] { calls << "prefs"; });
        QObject::connect(&c.win(), &WindowHooks::selectorRequested, [this] { calls << "vis"; });
    }
};

} // namespace

TEST(Commands, UndefinedCodesDoNothing)
{
    fakes::TestPlayer t;
    Recorder r;
    r.attach(t.p());
    // Zero, a negative code, the largest 16-bit value and some unused numbers between: a code from
    // a skin or a menu may be any of them. Every kind of effect is then checked, from window
    // requests to the playback switches.
    for (int16_t code : std::initializer_list<int16_t>{0, 37, 100, 121, -1, 32767}) {
        t.p().commands().run(Command(code));
    }
    EXPECT_TRUE(r.calls.isEmpty());
    EXPECT_TRUE(t.launcher.opened.isEmpty());
    EXPECT_TRUE(t.launcher.started.isEmpty());
    EXPECT_TRUE(t.dialogs.asked.empty());
    EXPECT_EQ(t.p().face().fullSize, 0);
    EXPECT_FALSE(t.p().playback().state().intro || t.p().playback().state().stopAfterTrack ||
                 t.p().playback().state().repeat || t.p().playback().state().shuffle);
}

// The typed key is upper-cased but the stored one is compared as it is. So "s" finds a stored "S",
// while a stored "i" is met by neither "i" nor "I".
TEST(Commands, KeysAreComparedUpperCasedLowestCodeFirstUpToForty)
{
    fakes::TestPlayer t;
    Face& f = t.p().face();
    f.key(Command::ToggleIntro) = u'i'; // stored in lower case: never fires
    f.key(Command::ToggleStopAfterTrack) = u'S';
    f.key(Command::ToggleRepeat) = u'S';  // same key as 26: 26 wins
    f.key(Command(41)) = u'Q';            // above 40: never fires from the keyboard
    f.key(Command::ToggleShuffle) = u' '; // an empty Key in the skin: the space bar
    t.p().commands().keyPress(u'i');
    t.p().commands().keyPress(u'I');
    EXPECT_FALSE(t.p().playback().state().intro);
    t.p().commands().keyPress(u's');
    EXPECT_TRUE(t.p().playback().state().stopAfterTrack);
    EXPECT_FALSE(t.p().playback().state().repeat);
    t.p().commands().keyPress(u'q');
    t.p().commands().keyPress(u' ');
    EXPECT_TRUE(t.p().playback().state().shuffle);
    // Switching shuffle on sets random with it.
    EXPECT_TRUE(t.p().playback().state().random);
}

TEST(Commands, SizeTogglesFollowTheSmallFlag)
{
    fakes::TestPlayer t;
    Player& c = t.p();
    // These sizes are in fifteenths of a pixel, so 300 * 15 gives a width of 300 in winSize. The
    // first two belong to fullSize 0 and 1, the third to the small window.
    c.face().winSizes = {QSize(300 * 15, 100 * 15), QSize(300 * 15, 400 * 15), QSize(200 * 15, 30 * 15)};
    c.commands().run(Command::ToggleFold); // small
    EXPECT_EQ(c.face().winSize, QSize(200, 30));
    // The choice made while small is only remembered: fullSize goes from 0 to 1, and the next fold
    // uses it to open at 300 by 400 instead of 300 by 100.
    c.commands().run(Command::ToggleSize); // fullSize changes, no resize while small
    EXPECT_EQ(c.face().fullSize, 1);
    EXPECT_EQ(c.face().winSize, QSize(200, 30));
    c.commands().run(Command::ToggleFold); // back to size fullSize, the new one
    EXPECT_EQ(c.face().winSize, QSize(300, 400));
    c.commands().run(Command::ToggleSize);
    EXPECT_EQ(c.face().winSize, QSize(300, 100));
}

TEST(Commands, WebLinksOpenThroughTheLauncherAndWindowsThroughTheirHooks)
{
    fakes::TestPlayer t;
    Recorder r;
    r.attach(t.p());
    t.p().face().linkText[11] = "https://example.org/skins";
    t.p().commands().run(Command::FirstWebLink);
    EXPECT_EQ(t.launcher.opened, QStringList({"https://example.org/skins"}));
    t.p().commands().run(Command(112)); // an empty link opens nothing
    EXPECT_EQ(t.launcher.opened.size(), 1);
    t.p().commands().run(Command::TrackInfo);
    t.p().commands().run(Command::Preferences);
    t.p().commands().run(Command::PlaylistSelector);
    t.p().commands().run(Command::Close);
    // Track info and preferences are each followed by a request to leave the top band, so the
    // player does not cover the window just opened. The selector and close send no such request.
    EXPECT_EQ(r.calls, QStringList({"info", "nottop", "prefs", "nottop", "vis", "close"}));
    // With the preferences already visible, the command asks for nothing more.
    t.p().win().prefsVisible = true;
    r.calls.clear();
    t.p().commands().run(Command::Preferences);
    EXPECT_TRUE(r.calls.isEmpty());
}

// The order of preference is pavucontrol, then pwvucontrol, then alsamixer. The last is a terminal
// program, so it counts only when xterm is there to run it.
TEST(Commands, MixerOpensTheFirstInstalledOneOrSaysThereIsNone)
{
    struct Case {
        QStringList installed;
        const char* started; // nullptr: a message instead
    } cases[] = {
        {{"pavucontrol", "pwvucontrol", "alsamixer", "xterm"}, "pavucontrol"},
        {{"pwvucontrol", "alsamixer", "xterm"}, "pwvucontrol"},
        {{"alsamixer", "xterm"}, "xterm -e alsamixer"},
        {{"alsamixer"}, nullptr}, // no terminal to run it in
        {{}, nullptr},
    };
    // PATH is replaced by a folder holding just the programs of the case, so the mixers installed
    // on the test machine do not matter.
    const QByteArray path = qgetenv("PATH");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.installed.join(u' ').toStdString());
        QTemporaryDir bin;
        for (const QString& name : k.installed) {
            QFile f(bin.path() + u'/' + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n");
            // A file on PATH counts as a program only if it may be executed.
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(bin.path()));
        fakes::TestPlayer t;
        t.p().commands().run(Command::Mixer);
        // Put back before any check, so that a failed assertion cannot leave the other tests with
        // the wrong PATH.
        qputenv("PATH", path);
        if (k.started) {
            EXPECT_EQ(t.launcher.started, QStringList({k.started}));
            EXPECT_TRUE(t.dialogs.messages.isEmpty());
        } else {
            EXPECT_TRUE(t.launcher.started.isEmpty());
            ASSERT_EQ(t.dialogs.messages.size(), 1);
            EXPECT_TRUE(t.dialogs.messages[0].contains("pavucontrol"));
        }
    }
}

TEST(Commands, HideOnlyWhenSomethingCanBringTheWindowBack)
{
    fakes::TestPlayer t;
    Recorder r;
    r.attach(t.p());
    // Without a tray icon, and with no second start to show it again, a hidden window could not be
    // reached, so the first Hide is ignored. One way back is enough for the second.
    t.tray.hasTray = false;
    t.p().commands().run(Command::Hide);
    EXPECT_TRUE(r.calls.isEmpty());
    t.p().lifecycle().setSecondStartShows(true);
    t.p().commands().run(Command::Hide);
    EXPECT_EQ(r.calls, QStringList({"hide"}));
}

TEST(Tray, MenuEntriesKeepTheirCaptionsOrderAndCodes)
{
    const std::vector<std::pair<const char*, Command>> want = {{"&Info/Prefs...", Command::Preferences},
                                                               {"&Play", Command::Play},
                                                               {"&Stop", Command::Stop},
                                                               {"P&ause", Command::Pause},
                                                               {"&Next", Command::NextTrack},
                                                               {"Pre&vious", Command::PreviousTrack},
                                                               {"Add &File", Command::AddFile},
                                                               {"Select S&kin", Command::SelectSkin},
                                                               {"&Visual Playlist Selector", Command::PlaylistSelector},
                                                               {"&Load Playlist", Command::LoadPlaylist},
                                                               {"Clear Playlist", Command::ClearPlaylist},
                                                               {"&Close", Command::Close}};
    auto menu = trayMenuEntries();
    ASSERT_EQ(menu.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(menu[i].caption, QString::fromUtf8(want[i].first));
        // The code stored in the menu is what gets run, so a caption paired with the wrong code
        // would start another command.
        EXPECT_EQ(Command(menu[i].code), want[i].second);
    }
}

TEST(Tray, DoubleClickBringsTheHiddenWindowBackAndOpenPrefsInFront)
{
    fakes::TestPlayer t;
    t.write("default.skin", "Tonvik Skin, x\n10,10,10,10,10,10\n,\n0,0,0,0,0,0,0,0\nE\n");
    Recorder r;
    r.attach(t.p());
    t.p().lifecycle().startUp(QString(), false);
    // Start-up may send window requests of its own; they are dropped so that only the double click
    // is recorded.
    r.calls.clear();
    ASSERT_TRUE(t.tray.onDoubleClick);
    t.p().win().prefsVisible = true; // perhaps minimised, and the main window with it
    t.tray.onDoubleClick();
    EXPECT_EQ(r.calls, QStringList({"show", "prefs"})) << "no band change that would put the player over them";
    r.calls.clear();
    t.p().win().prefsVisible = false;
    t.tray.onDoubleClick();
    // With no preferences open, the window is put in the top band and taken out again at once,
    // which brings it to the front without keeping it there.
    EXPECT_EQ(r.calls, QStringList({"show", "top", "nottop"}));
}

TEST(SingleInstance, SecondStartHandsItsArgumentToTheRunningPlayer)
{
    QTemporaryDir d;
    QString name = d.path() + "/sock";
    SingleInstance running(name);
    ASSERT_TRUE(running.listen());
    QStringList got;
    int messages = 0;
    running.onMessage = [&](const QStringList& m) {
        got = m;
        ++messages;
    };
    // The running side answers from its event loop; the second start runs beside it.
    bool taken = false;
    // The sender blocks until it is answered, so on this thread it would stop the event loop that
    // has to answer it. Its result is read only after the join, so it needs no lock.
    std::thread second([&] {
        taken = SingleInstance(name).sendToRunning({"open", "/music/a b.mp3", "/music/c.ogg"}, 3000) ==
                SingleInstance::HandOver::Taken;
    });
    QElapsedTimer clock;
    clock.start();
    // The time limit ends the loop even if no message comes; the join after it is needed in either
    // case, as destroying a running std::thread ends the program.
    while (messages == 0 && clock.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    second.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(got, QStringList({"open", "/music/a b.mp3", "/music/c.ogg"}));

    SingleInstance nobody(d.path() + "/none");
    // A name on which nobody listens is told apart from a message taken, so the caller can know
    // that it is the first player.
    EXPECT_EQ(nobody.sendToRunning({"x"}, 200), SingleInstance::HandOver::NoListener);
}

TEST(SingleInstance, MessageArrivingInPiecesIsStillTaken)
{
    QTemporaryDir d;
    QString name = d.path() + "/sock";
    SingleInstance running(name);
    ASSERT_TRUE(running.listen());
    QStringList got;
    running.onMessage = [&](const QStringList& m) { got = m; };
    const QString path = "/music/" + QString(300, u'x') + ".mp3";
    QByteArray msg;
    QDataStream out(&msg, QIODevice::WriteOnly);
    out << QStringList{"open", path};
    QByteArray answer;
    std::thread second([&] {
        // The socket is made in the thread that uses it, and the blocking waits stand in for an
        // event loop, which this thread does not have.
        QLocalSocket s;
        s.connectToServer(name);
        if (!s.waitForConnected(3000))
            return;
        // Ten bytes end in the middle of a string: four for the list's count, four for the length
        // of "open" and two for its first letter. The reader has to keep them and wait for the
        // rest.
        s.write(msg.left(10));
        s.waitForBytesWritten(1000);
        std::this_thread::sleep_for(std::chrono::milliseconds(150)); // the running side reads the first piece
        s.write(msg.mid(10));
        s.waitForBytesWritten(1000);
        if (s.waitForReadyRead(3000))
            answer = s.readAll();
    });
    QElapsedTimer clock;
    clock.start();
    while (got.isEmpty() && clock.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    second.join();
    EXPECT_EQ(got, QStringList({"open", path}));
    // The sender is answered only for the whole message, and the answer is these two letters.
    EXPECT_EQ(answer, "ok");
}

TEST(Commands, SkinLinkLoadsItsSkinAndOpenAndPlayCancelledKeepsThePlaylist)
{
    fakes::TestPlayer t;
    Player& c = t.p();
    t.write("second.skin", "Tonvik Skin, Second\n200,80,200,80,200,20\n,\n0,0,0,0,0,0,0,0\nE\n");
    // The link holds a bare file name, which is looked up in the player's folder and stored in the
    // settings as a full path.
    c.face().linkText[1] = "second.skin";
    c.commands().run(Command::FirstSkinLink);
    EXPECT_EQ(c.cfg().skin, t.path("second.skin"));
    EXPECT_EQ(c.face().skinInfo, " Second"); // the rest of the header line, as written
    EXPECT_TRUE(t.dialogs.messages.isEmpty());

    c.pl().append("kept", t.write("kept.wav", "x"));
    // The false is the scripted answer of a cancelled dialog. It is queued before the command,
    // which asks at once.
    t.dialogs.answers.push_back({false, QString()});
    c.commands().run(Command::OpenAndPlay);
    ASSERT_EQ(t.dialogs.asked.size(), 1u);
    EXPECT_EQ(t.dialogs.asked[0].title, "Open Media file");
    EXPECT_EQ(c.pl().count(), 1);
    // The list would be replaced only after a file is chosen, so cancelling keeps the entry and
    // starts nothing.
    EXPECT_EQ(c.pl().name(0), "kept");
    EXPECT_FALSE(c.playback().state().playing);
}
