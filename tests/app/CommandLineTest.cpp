/*
 * Follows the command line from its arguments to what the player does with it. The first tests
 * parse argument lists and look at the resulting action, paths, toolkit arguments and second-start
 * message. The later ones give paths to startUp, or messages to a player that already runs, and
 * read the playlist and playback state. Paths from a folder may be added after the call returns,
 * so those tests wait for the add before they look. Current track numbers count from 1.
 */
#include "app/CommandLine.h"
#include "app/Lifecycle.h"
#include "common/DropList.h"
#include "fakes/TestPlayer.h"
#include "playlist/PlaylistFile.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

using namespace tonvik;

namespace {

// Written as default.skin before startUp, so that the player finds a skin in the test's own
// folder.
const char* g_kSkin = "Tonvik Skin, x\n10,10,10,10,10,10\n,\n0,0,0,0,0,0,0,0\nE\n";

CommandLine parse(QStringList args, const QString& cwd = "/home/u")
{
    // The parser takes the first element as the program name, as in argv; without it the first
    // real argument would be lost. A relative name is joined to cwd: "a.mp3" becomes
    // "/home/u/a.mp3".
    args.prepend("tonvikpro");
    return parseCommandLine(args, cwd);
}

} // namespace

// Help and version end with exit code 0 and errors with 2. Help wins over a file given beside it,
// while an unknown option fails even with a good file. The transport options refuse company: two
// of them together, files, --enqueue or --skin.
TEST(CommandLine, HelpVersionAndErrorsEndWithoutAPlayer)
{
    struct Case {
        QStringList args;
        CommandLine::Action action;
        int exitCode;
        const char* says;
    } cases[] = {
        {{"--help"}, CommandLine::Action::Print, 0, "--enqueue"},
        {{"--help"}, CommandLine::Action::Print, 0, "QT_QPA_PLATFORM=xcb"},
        {{"-h", "a.mp3"}, CommandLine::Action::Print, 0, "--play-pause"},
        {{"--version"}, CommandLine::Action::Print, 0, "Tonvik Pro " TONVIK_VERSION},
        {{"--bogus", "a.mp3"}, CommandLine::Action::Fail, 2, "'bogus'"},
        {{"-x"}, CommandLine::Action::Fail, 2, "'x'"},
        {{"--play", "--next"}, CommandLine::Action::Fail, 2, "--play and --next"},
        {{"--stop", "a.mp3"}, CommandLine::Action::Fail, 2, "--stop takes no files"},
        {{"--pause", "--enqueue"}, CommandLine::Action::Fail, 2, "--pause takes no files"},
        {{"--zoom", "9"}, CommandLine::Action::Fail, 2, "--zoom takes a whole number from 1 to 4"},
        {{"--zoom", "x"}, CommandLine::Action::Fail, 2, "--zoom takes"},
        {{"--stop", "--skin", "a.wsz"}, CommandLine::Action::Fail, 2, "--stop and --skin"},
        {{"--skin"}, CommandLine::Action::Fail, 2, "Missing value after '--skin'"},
    };
    for (const Case& k : cases) {
        const CommandLine cmd = parse(k.args);
        SCOPED_TRACE(k.args.join(u' ').toStdString());
        EXPECT_EQ(cmd.action, k.action);
        EXPECT_EQ(cmd.exitCode, k.exitCode);
        EXPECT_TRUE(cmd.text.contains(k.says)) << cmd.text.toStdString();
        if (k.action == CommandLine::Action::Fail) {
            // Exactly one line break, so an error stays a single line in the terminal.
            EXPECT_EQ(cmd.text.count(u'\n'), 1) << "one line";
        }
    }
}

TEST(CommandLine, HelpNamesTheProgramNotThePathItWasStartedBy)
{
    const QString text = parse({"--help"}).text;
    EXPECT_TRUE(text.startsWith("Usage: tonvikpro [options]")) << text.toStdString();
    // The first application argument here is the path of the test program, which would turn up in
    // the text if the usage line were built from it.
    EXPECT_FALSE(text.contains(QCoreApplication::arguments().value(0))) << text.toStdString();
}

TEST(CommandLine, OptionsAndToolkitArgumentsAreNotPaths)
{
    // "--" divides the list. Before it, "-platform offscreen" and "--reverse" go to the toolkit,
    // the latter rewritten with one dash. After it, everything is a path, even "-display" and the
    // second "-platform", which must not reach Qt as options.
    CommandLine cmd = parse(
        {"-platform", "offscreen", "--enqueue", "a.mp3", "--reverse", "--", "-dash.mp3", "-display", "-platform"});
    EXPECT_EQ(cmd.action, CommandLine::Action::Run);
    EXPECT_TRUE(cmd.enqueue);
    EXPECT_FALSE(cmd.x11);
    EXPECT_TRUE(parse({"--x11", "a.mp3"}).x11);
    EXPECT_EQ(parse({"--x11", "a.mp3"}).paths, QStringList({"/home/u/a.mp3"}));
    EXPECT_EQ(cmd.paths, QStringList({"/home/u/a.mp3", "/home/u/-dash.mp3", "/home/u/-display", "/home/u/-platform"}));
    EXPECT_EQ(cmd.toolkit, QStringList({"-platform", "offscreen", "-reverse"})) << "all Qt is given";

    cmd = parse({"--play-pause"});
    EXPECT_EQ(cmd.transport, "play-pause");
    EXPECT_EQ(secondStartMessage(cmd), QStringList({"play-pause"}));
    // A bare second start gives an empty message, so there is no command in it to carry out.
    EXPECT_EQ(secondStartMessage(parse({})), QStringList());
    EXPECT_EQ(secondStartMessage(parse({"-e", "/x.ogg"})), QStringList({"enqueue", "/x.ogg"}));
    EXPECT_EQ(secondStartMessage(parse({"/x.ogg"})), QStringList({"open", "/x.ogg"}));

    // A skin and a zoom are options too; a running player takes the skin, then the files.
    cmd = parse({"--skin", "skins/Old.wsz", "--zoom", "2", "a.mp3"});
    EXPECT_EQ(cmd.skin, "/home/u/skins/Old.wsz");
    EXPECT_EQ(cmd.zoom, 2);
    EXPECT_EQ(cmd.paths, QStringList({"/home/u/a.mp3"}));
    // One message carries both requests, the skin with its path first, then the verb with its
    // files, so the order of the list matters.
    EXPECT_EQ(secondStartMessage(cmd), QStringList({"skin", "/home/u/skins/Old.wsz", "open", "/home/u/a.mp3"}));
    EXPECT_EQ(secondStartMessage(parse({"--skin", "/s.wsz"})), QStringList({"skin", "/s.wsz"}));
}

// The arguments are first joined with blanks: "My" and "Song.mp3" name the existing file "My
// Song.mp3" and become one path. "a.ogg b.flac" names no file, so the two stay apart. An address
// is returned joined although no file of that name exists.
TEST(CommandLine, WholeTextNamingAPathWinsElseEachArgumentIsAPath)
{
    fakes::TestPlayer t;
    t.write("My Song.mp3", "x");
    t.write("a.ogg", "x");
    const QString d = t.dir.path();
    struct Case {
        QStringList args;
        QStringList paths;
    } cases[] = {
        {{"My", "Song.mp3"}, {d + "/My Song.mp3"}},           // an unquoted name with a blank
        {{"a.ogg", "b.flac"}, {d + "/a.ogg", d + "/b.flac"}}, // two files, the second missing
        {{"gone.mp3"}, {d + "/gone.mp3"}},                    // one argument is one path, as before
        {{"http://radio/x", "y"}, {"http://radio/x y"}},
        {{}, {}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(commandLinePaths(k.args, d), k.paths) << k.args.join(u' ').toStdString();
}

TEST(CommandLine, StartUpAddsEachPathAndEnqueueKeepsTheLastPlaylistWithoutPlaying)
{
    fakes::TestPlayer t;
    t.write("default.skin", g_kSkin);
    const QString a = t.write("a.ogg", "x"), b = t.write("sub/b.flac", "x"), c3 = t.write("sub/c.opus", "x");
    t.write("playlist.m3u", "a.ogg\r\n");
    // Both halves of this test use the same three settings, so the different outcome comes from
    // the enqueue flag alone.
    t.settings.write("tonvikprodx", "config", "StartMd", "1");
    t.settings.write("tonvikprodx", "config", "AutoPlay", "1");
    t.settings.write("tonvikprodx", "config", "LastTrack", "1");

    t.p().lifecycle().startUp(QStringList{a, t.path("sub")});
    // The folder's files may come in after startUp returns; the list is complete only after this
    // wait.
    ASSERT_TRUE(t.waitForAdd());
    // The folder "sub" is replaced by the two files in it, in name order, after the file named
    // before it.
    EXPECT_EQ(t.p().pl().paths(), QStringList({a, b, c3})) << "the command line replaces the last playlist";
    EXPECT_EQ(t.p().playback().state().current, 1);
    EXPECT_TRUE(t.p().playback().state().playing);

    fakes::TestPlayer u;
    u.write("default.skin", g_kSkin);
    const QString ua = u.write("a.ogg", "x"), ub = u.write("b.flac", "x");
    u.write("playlist.m3u", "a.ogg\r\n");
    u.settings.write("tonvikprodx", "config", "StartMd", "1");
    u.settings.write("tonvikprodx", "config", "AutoPlay", "1");
    u.settings.write("tonvikprodx", "config", "LastTrack", "1");
    // The true asks for enqueue: the saved list with a.ogg is loaded first and b.flac goes behind
    // it, and AutoPlay is not acted on.
    u.p().lifecycle().startUp(QStringList{ub}, true);
    EXPECT_EQ(u.p().pl().paths(), QStringList({ua, ub}));
    EXPECT_FALSE(u.p().playback().state().playing) << "enqueue never starts playback";
}

TEST(CommandLine, RunningPlayerTakesOpenEnqueueAndTransport)
{
    fakes::TestPlayer t;
    t.write("default.skin", g_kSkin);
    const QString a = t.write("a.ogg", "x"), b = t.write("b.flac", "x"), c3 = t.write("c.wav", "x");
    t.p().lifecycle().startUp(QStringList{a});
    // The transport messages below need a stopped player to begin with, or "next" could not be
    // seen to start playback.
    ASSERT_FALSE(t.p().playback().state().playing);

    t.secondStart({"enqueue", b});
    EXPECT_EQ(t.p().pl().paths(), QStringList({a, b}));
    EXPECT_FALSE(t.p().playback().state().playing);

    t.secondStart({"next"});
    EXPECT_TRUE(t.p().playback().state().playing);
    // From entry 1, stopped, "next" moves to entry 2 and also starts it.
    EXPECT_EQ(t.p().playback().state().current, 2);
    t.secondStart({"pause"});
    EXPECT_TRUE(t.p().playback().state().paused);
    t.secondStart({"pause"});
    EXPECT_TRUE(t.p().playback().state().paused) << "pause does not toggle";
    t.secondStart({"play"});
    EXPECT_FALSE(t.p().playback().state().paused);
    EXPECT_EQ(t.p().playback().state().current, 2) << "play resumes, it does not restart";
    t.secondStart({"stop"});
    EXPECT_FALSE(t.p().playback().state().playing);

    // Unlike "enqueue", "open" replaces the list and plays from its first entry, here c.wav,
    // although the player was just stopped.
    t.secondStart({"open", c3, a});
    EXPECT_EQ(t.p().pl().paths(), QStringList({c3, a}));
    EXPECT_EQ(t.p().playback().state().current, 1);
    EXPECT_TRUE(t.p().playback().state().playing);
}

// A name cut at its NUL names the folder above ("file:///%00" is "/"): every
// way a name comes in from outside leaves such a name out.
TEST(CommandLine, NamesWithANulAreRefusedAtEveryEntryPoint)
{
    fakes::TestPlayer t;
    t.write("default.skin", g_kSkin);
    const QString ok = t.write("ok.ogg", "x");
    const QString nul = t.path("x") + QChar(0) + ".ogg";
    t.write("other.ogg", "x"); // what a scan of the folder would add

    const CommandLine cmd = parse({nul});
    EXPECT_EQ(cmd.action, CommandLine::Action::Fail);
    EXPECT_TRUE(cmd.text.contains("NUL")) << cmd.text.toStdString();
    EXPECT_EQ(parse({"--skin", nul}).action, CommandLine::Action::Fail);

    // The bad name is dropped by itself and the good one beside it is still added.
    t.secondStart({"enqueue", nul, ok});
    // The only name is refused, so "open" has nothing to open and must leave the list as it is,
    // not empty it.
    t.secondStart({"open", t.dir.path() + QChar(0)});
    EXPECT_EQ(t.p().pl().paths(), QStringList({ok})) << "second start";
    const QString skin = t.p().cfg().skin;
    t.secondStart({"skin", t.path("default.skin") + QChar(0)});
    EXPECT_EQ(t.p().cfg().skin, skin) << "second start skin";
    // A running player refuses such names silently; a dialog would interrupt its user for another
    // program's mistake.
    EXPECT_EQ(t.dialogs.messages, QStringList());

    QMimeData drop;
    // "%00" decodes to a NUL in the local path. The first address has it inside a file name, the
    // second has nothing else after the root, and only the third is a usable file.
    drop.setUrls({QUrl("file://" + t.dir.path() + "/%00x.ogg"), QUrl("file:///%00"), QUrl::fromLocalFile(ok)});
    EXPECT_EQ(localFiles(&drop), QStringList({ok})) << "drop";

    QStringList names, paths;
    // Names are resolved against the folder of the list file. Both calls append to the same two
    // lists, so one good entry from each format gives ok twice in the check below.
    parsePlaylist(QStringLiteral("a") + QChar(0) + "b.ogg\r\nok.ogg\r\n", PlaylistFormat::M3U, t.path("l.m3u"), false,
                  10, names, paths);
    parsePlaylist(QStringLiteral("[playlist]\nFile1=") + QChar(0) + "\nFile2=ok.ogg\n", PlaylistFormat::PLS,
                  t.path("l.pls"), false, 10, names, paths);
    EXPECT_EQ(paths, QStringList({ok, ok})) << "playlist files";
}

// A list or folder that starts on a broken entry starts at the first entry
// that plays, as the end of a track passes over it; only a double click on
// that entry stops there, with the engine's reason.
TEST(CommandLine, ABrokenFirstEntryIsPassedOverUnlessItWasChosen)
{
    struct Case {
        const char* name;
        // Each start gets a fresh player with the same two files and ends with both in the list;
        // only the way playback is asked for differs.
        std::function<void(fakes::TestPlayer&)> start;
        int current;
        bool playing;
        const char* status;
    } cases[] = {
        {"a folder on the command line",
         [](fakes::TestPlayer& t) {
             t.settings.write("tonvikprodx", "config", "AutoPlay", "1");
             t.p().lifecycle().startUp(QStringList{t.path("album")});
         },
         2, true, "Skipped 1"},
        {"the last playlist, restored",
         [](fakes::TestPlayer& t) {
             t.write("playlist.m3u", "album/1 broken.ogg\r\nalbum/2 good.ogg\r\n");
             t.settings.write("tonvikprodx", "config", "StartMd", "1");
             t.settings.write("tonvikprodx", "config", "AutoPlay", "1");
             t.settings.write("tonvikprodx", "config", "LastTrack", "1");
             t.p().lifecycle().startUp({});
         },
         2, true, "Skipped 1"},
        {"a second start's open",
         [](fakes::TestPlayer& t) {
             t.p().lifecycle().startUp({});
             t.secondStart({"open", t.path("album/1 broken.ogg"), t.path("album/2 good.ogg")});
         },
         2, true, "Skipped 1"},
        {"a double click on the broken entry",
         [](fakes::TestPlayer& t) {
             // AutoPlay is not set here, so the folder is only listed. The wait comes before the
             // click because row 0 has to exist.
             t.p().lifecycle().startUp(QStringList{t.path("album")});
             ASSERT_TRUE(t.waitForAdd());
             // Rows count from 0 and current from 1, so row 0 is the entry expected as current 1.
             t.p().playlist().doubleClick(0);
         },
         1, false, "not a stream"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        fakes::TestPlayer t;
        t.write("default.skin", g_kSkin);
        const QString broken = t.write("album/1 broken.ogg", "x");
        t.write("album/2 good.ogg", "x");
        // The fake engine refuses just this path and gives the text below as its reason. The
        // reason reaches the status label only when the entry was chosen; otherwise the label
        // counts the entries passed over.
        t.engines.refused = QStringList{broken};
        t.engines.renderError = "not a stream";
        k.start(t);
        ASSERT_TRUE(t.waitForAdd());
        // The broken entry stays in the list; passing over it does not remove it.
        ASSERT_EQ(t.p().pl().count(), 2);
        EXPECT_EQ(t.p().playback().state().current, k.current);
        EXPECT_EQ(t.p().playback().state().playing, k.playing);
        EXPECT_EQ(t.label(Label::Status), k.status);
    }
}
