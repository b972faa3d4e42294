/*
 * Checks what the player writes to disk when it shuts down: the ini settings, the last playlist
 * and the scheduler's on/off list. Each test builds a TestPlayer, changes its state, drives
 * lifecycle() and then looks at the files or at what the fakes recorded. Two tests put a real
 * IniSettingsStore in place with useSettings, because they look at real files; the other two read
 * the counters and values of the fake t.settings. One test covers a quit that arrives while
 * startUp() is still running.
 */
#include "app/Lifecycle.h"
#include "fakes/SmallDisk.h"
#include "fakes/TestPlayer.h"
#include "platform/IniSettingsStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tonvik;

namespace {

// A file that cannot be opened gives the text "(missing)", so it differs from an empty file and
// shows up plainly in a failed comparison.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

} // namespace

TEST(ExitSave, FullDiskKeepsEveryOldFileAndSaysOnceWhichAndWhy)
{
    fakes::TestPlayer t;
    fakes::SmallDisk disk(t.dir.path(), 256);
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason.toStdString();
    const QByteArray oldIni = "; kept by hand\n[config]\nSkin=\"/a/b.skin\"\nTimeFmt=\"1\"\n";
    const QByteArray oldList = "/music/a.mp3\r\n/music/b.mp3\r\n";
    const QByteArray oldAuto = "M 07:00 08:30 03\r\n";
    const QString ini = t.write("config/tonvikprodx.ini", oldIni);
    const QString list = t.write("playlist.m3u", oldList);
    const QString autolist = t.write("autolist.txt", oldAuto);
    IniSettingsStore store(t.path("config"));
    t.useSettings(store);
    t.p().pl().append("c", "/music/c.mp3");
    // The three states in memory differ from the old files, the list and playlist in their entries
    // and the settings in TimeFmt (0 here, 1 on disk), so a save that went through would change
    // the bytes.
    fakes::stateOf(t.p().scheduler()).autoList = {"E 06:00 06:30 00"};
    fakes::configOf(t.p()).skin = "/a/b.skin";
    fakes::configOf(t.p()).timeFmt = 0;

    // The disk is filled only after the old files are written, so shutDown() is the first to meet
    // the lack of space.
    disk.fill();
    t.p().lifecycle().shutDown();

    EXPECT_EQ(bytesOf(ini), oldIni);
    EXPECT_EQ(bytesOf(list), oldList);
    EXPECT_EQ(bytesOf(autolist), oldAuto);
    // Three failed files must share one message, which names each path with its own error.
    ASSERT_EQ(t.dialogs.messages.size(), 1);
    const QString& msg = t.dialogs.messages[0];
    for (const QString& p : {ini, list, autolist})
        EXPECT_TRUE(msg.contains(p + ": No space left on device")) << msg.toStdString();

    // With room again the settings kept in memory are saved, the comment in its place.
    disk.freeUp();
    // save() is called on the store itself, with no second shutDown(), so TimeFmt="0" can only
    // come from values the store still held after the failure.
    EXPECT_TRUE(store.save());
    const QByteArray saved = bytesOf(ini);
    EXPECT_TRUE(saved.startsWith("; kept by hand\n[config]\nSkin=\"/a/b.skin\"\nTimeFmt=\"0\"\n")) << saved.data();
}

TEST(ExitSave, SettingsAreSavedOnceNotPerKey)
{
    fakes::TestPlayer t;
    t.write("default.skin", "Tonvik Skin, x\n10,10,10,10,10,10\n,\n0,0,0,0,0,0,0,0\nE\n");
    t.p().lifecycle().startUp(QString(), false);
    t.p().lifecycle().shutDown();
    EXPECT_GT(t.settings.writes.size(), 20);
    EXPECT_EQ(t.settings.saves, 1);
}

TEST(ShutDown, LogoutDuringAStartUpMessageEndsTheProgramOnceStartUpReturns)
{
    fakes::TestPlayer t;
    t.write("default.skin", "Tonvik Skin, x\n10,10,10,10,10,10\n,\n0,0,0,0,0,0,0,0\nE\n");
    t.settings.set("Skin", "/gone/old.skin"); // start-up says so in a message box
    int closes = 0;
    // Stands in for the main window: requestQuit() has to lead to closeRequested, and the handler
    // then does the shutdown. The counter shows that it came once.
    QObject::connect(&t.p().win(), &WindowHooks::closeRequested, [&] {
        ++closes;
        t.p().lifecycle().shutDown();
    });
    // Starts as true so that the test also fails if the message box never opens and the callback
    // never runs.
    bool downDuringBox = true;
    t.dialogs.whileMessage = [&] {
        t.p().lifecycle().requestQuit(); // SIGTERM arrives while the box waits
        downDuringBox = t.p().lifecycle().shutDownDone();
    };
    t.p().lifecycle().startUp(QString(), false);
    ASSERT_EQ(t.dialogs.messages.size(), 1);
    EXPECT_FALSE(downDuringBox) << "start-up is not cut in half";
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(t.p().lifecycle().shutDownDone());
    EXPECT_EQ(t.settings.get("Skin"), t.path("default.skin")) << "the finished start-up was saved";
}

TEST(ExitSave, SettingsLastPlaylistAndOnOffListAreForTheOwnerOnly)
{
    fakes::TestPlayer t;
    IniSettingsStore store(t.path("config"));
    t.useSettings(store);
    const QString ini = t.path("config/tonvikprodx.ini"), list = t.path("playlist.m3u"),
                  autolist = t.path("autolist.txt");
    t.p().pl().append("c", "/music/c.mp3");
    fakes::stateOf(t.p().scheduler()).autoList = {"E 06:00 06:30 00"};
    auto modeOf = [](const QString& p) {
        struct stat st {};
        // The mask drops the file type bits. A failed stat gives 0777, which can never equal the
        // expected 0600, so a missing file fails the check.
        return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_mode & 0777 : 0777u;
    };
    // New files, and files an older version left readable to all.
    for (const mode_t before : {0u, 0644u}) {
        // The first pass (0) starts without the files; the second loosens the files that the first
        // pass left behind to 0644.
        if (before) {
            for (const QString& p : {ini, list, autolist})
                ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), before), 0);
        }
        fakes::configOf(t.p()).timeFmt = int16_t(before ? 1 : 0); // something to save
        t.p().lifecycle().shutDown();
        for (const QString& p : {ini, list, autolist})
            EXPECT_EQ(modeOf(p), 0600u) << p.toStdString() << " was " << std::oct << before;
        t.rebuild();
    }
}
