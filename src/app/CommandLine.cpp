/*
 * Turns the program's arguments into a CommandLine, and carries that request over to a player that
 * is already running. parseCommandLine checks the arguments and resolves names against the given
 * folder; a wrong line comes back as a Fail result with its text and exit code, so nothing is
 * printed or ended here. secondStartMessage flattens the result into a list of strings with a verb
 * in front, and takeSecondStart reads such a list in the running player. The verbs are plain text
 * on both sides, so a change to one needs the same change to the other.
 */
#include "app/CommandLine.h"

#include "app/Commands.h"
#include "app/Lifecycle.h"
#include "app/RemoteControl.h"
#include "common/NulName.h"
#include "common/Paths.h"
#include "playback/Playback.h"
#include "playlist/PlaylistOps.h"
#include "skin/SkinLoader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace tonvik {

namespace {

// These serve as option names and also travel unchanged as the message's verb. The order matters:
// parseCommandLine pairs each one by index with its help text, in a loop that counts to six.
const char* const kTransport[] = {"play", "pause", "play-pause", "stop", "next", "previous"};

// Qt's own window-system options. Qt is given only these, never the whole
// line: it would read a file named "-platform" as its option.
const char* const kToolkitValued[] = {
    "platform",   "platformpluginpath", "platformtheme", "plugin",       "display",  "style",
    "stylesheet", "qwindowgeometry",    "qwindowicon",   "qwindowtitle", "geometry", "session"};
const char* const kToolkitFlags[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};

// Makes the parser accept the toolkit options while keeping them out of the help. The ones in the
// first table must be declared with a value: otherwise, in "-platform xcb", "xcb" would be left
// over as a path to play.
void addToolkitOptions(QCommandLineParser& p)
{
    for (const char* name : kToolkitValued) {
        QCommandLineOption o(QLatin1String(name), QString(), QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        p.addOption(o);
    }
    for (const char* name : kToolkitFlags) {
        QCommandLineOption o{QString::fromLatin1(name)};
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        p.addOption(o);
    }
}

// The toolkit options given, in the form Qt reads them.
QStringList toolkitArguments(const QCommandLineParser& p)
{
    // A valued option gives two entries, so "--platform=xcb" comes out as "-platform", "xcb". One
    // given twice is passed on twice, in the order given; different options follow the order of
    // the tables.
    QStringList out;
    for (const char* name : kToolkitValued)
        for (const QString& value : p.values(QLatin1String(name)))
            out << u'-' + QLatin1String(name) << value;
    for (const char* name : kToolkitFlags)
        if (p.isSet(QLatin1String(name)))
            out << u'-' + QLatin1String(name);
    return out;
}

// Used on a received message, where a bad name is dropped and the others still count.
// parseCommandLine instead refuses the whole line.
QStringList withoutNulNames(QStringList names)
{
    names.removeIf([](const QString& n) { return hasNul(n); });
    return names;
}

CommandLine failed(const QString& why)
{
    CommandLine cmd;
    cmd.action = CommandLine::Action::Fail;
    cmd.exitCode = 2;
    cmd.text = QStringLiteral("tonvikpro: ") + why + QStringLiteral(" (see tonvikpro --help)\n");
    return cmd;
}

bool existingPath(const QString& p)
{
    return !p.isEmpty() && QFileInfo::exists(p);
}

} // namespace

// The arguments are first tried together as one name, and that wins if it is an internet address
// or exists on disk. Otherwise each becomes a path of its own, and empty ones are skipped. A
// single argument is returned without checking that it exists.
QStringList commandLinePaths(const QStringList& args, const QString& cwd)
{
    if (args.isEmpty())
        return {};
    const QString whole = commandLinePath(args, cwd);
    if (args.size() == 1 || isInternetAddress(whole) || existingPath(whole))
        return {whole};
    QStringList out;
    for (const QString& a : args)
        if (!a.isEmpty())
            out.append(commandLinePath({a}, cwd));
    return out;
}

namespace {

// The parser names the program as it was started, often by its whole path.
QString helpText(const QCommandLineParser& p)
{
    QString text = p.helpText();
    // "Usage: " is 7 characters long, so the program's name starts at position 7. It is replaced
    // only if the text starts that way and the name there matches exactly; otherwise the help
    // stays as Qt wrote it.
    const qsizetype usage = text.indexOf(QLatin1String("Usage: "));
    const QString started = QCoreApplication::arguments().value(0);
    if (usage == 0 && !started.isEmpty() && text.mid(7, started.size()) == started)
        text.replace(7, started.size(), QStringLiteral("tonvikpro"));
    return text;
}

} // namespace

// The first entry of arguments must be the program's name, which the parser skips. The first check
// that fails decides the message, and help or version is answered before options are checked
// against each other.
CommandLine parseCommandLine(const QStringList& arguments, const QString& cwd)
{
    QCommandLineParser p;
    // "-platform xcb" is one option, as Qt spells its own.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    p.setApplicationDescription(QStringLiteral("Tonvik Pro, a skinnable media player and desk clock."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption enqueue({QStringLiteral("e"), QStringLiteral("enqueue")},
                                     QStringLiteral("Add the files to the playlist without replacing it and without "
                                                    "starting playback."));
    const QCommandLineOption x11(QStringLiteral("x11"),
                                 QStringLiteral("Show the windows through X11 (XWayland on a Wayland desktop), where "
                                                "the player can stay on top, snap to the screen's edges and keep "
                                                "its place. The same as QT_QPA_PLATFORM=xcb."));
    const QCommandLineOption alarm(QStringLiteral("alarm"),
                                   QStringLiteral("Started by the alarm's timer: switch on for entry N of the on/off "
                                                  "list as if the player had been running. A running player is left "
                                                  "to its own alarm."),
                                   QStringLiteral("N"));
    p.addOption(help);
    p.addOption(version);
    p.addOption(enqueue);
    const QCommandLineOption skin(
        QStringLiteral("skin"),
        QStringLiteral("Use this skin: a control file (.skin), a classic skin (.wsz) or a "
                       "classic skin folder's main.bmp. It is remembered like a chosen skin."),
        QStringLiteral("file"));
    p.addOption(skin);
    const QCommandLineOption zoom(
        QStringLiteral("zoom"),
        QStringLiteral("Draw the windows N times their size (1 to 4), each skin pixel an N x N square."),
        QStringLiteral("N"));
    p.addOption(zoom);
    p.addOption(x11);
    p.addOption(alarm);
    const char* const what[] = {
        "Play, or resume a pause.", "Pause.", "Pause while playing, otherwise play.", "Stop.", "Next track.",
        "Previous track."};
    for (int i = 0; i < 6; ++i)
        p.addOption(QCommandLineOption(QLatin1String(kTransport[i]),
                                       QLatin1String(what[i]) + QStringLiteral(" Acts on the running player.")));
    addToolkitOptions(p);
    p.addPositionalArgument(QStringLiteral("paths"),
                            QStringLiteral("Media files, playlists (M3U, PLS) or folders to add, or an http address."),
                            QStringLiteral("[paths...]"));

    // parse() reports an error instead of ending the process as process() would. The closing full
    // stop is cut because failed() continues the sentence with its hint.
    if (!p.parse(arguments))
        return failed(p.errorText().remove(QRegularExpression(QStringLiteral("\\.$"))));

    CommandLine cmd;
    if (p.isSet(help) || p.isSet(version)) {
        cmd.action = CommandLine::Action::Print;
        cmd.text = p.isSet(help) ? helpText(p) : QStringLiteral("Tonvik Pro " TONVIK_VERSION "\n");
        return cmd;
    }
    // The same command given twice passes, but two different ones fail. They are named in table
    // order, so "--stop --play" reports play first.
    for (const char* t : kTransport) {
        if (!p.isSet(QLatin1String(t)))
            continue;
        if (!cmd.transport.isEmpty())
            return failed(
                QStringLiteral("--%1 and --%2 cannot be given together").arg(cmd.transport, QLatin1String(t)));
        cmd.transport = QLatin1String(t);
    }
    const QStringList args = p.positionalArguments();
    if (!cmd.transport.isEmpty() && (!args.isEmpty() || p.isSet(enqueue)))
        return failed(QStringLiteral("--%1 takes no files").arg(cmd.transport));
    if (p.isSet(alarm)) {
        // Text that is no number fails through ok, and 0 must fail too, because secondStartMessage
        // takes only a number above 0 as an alarm start.
        bool ok = false;
        cmd.alarm = p.value(alarm).toInt(&ok);
        if (!ok || cmd.alarm < 1)
            return failed(QStringLiteral("--alarm needs the number of an on/off list entry"));
        if (!cmd.transport.isEmpty() || !args.isEmpty() || p.isSet(enqueue))
            return failed(QStringLiteral("--alarm takes no files or other commands"));
    }
    if (std::any_of(args.begin(), args.end(), [](const QString& a) { return hasNul(a); }))
        return failed(QStringLiteral("a name contains a NUL character"));
    cmd.enqueue = p.isSet(enqueue);
    if (p.isSet(zoom)) {
        bool ok = false;
        cmd.zoom = p.value(zoom).toInt(&ok);
        if (!ok || cmd.zoom < 1 || cmd.zoom > 4)
            return failed(QStringLiteral("--zoom takes a whole number from 1 to 4"));
    }
    if (p.isSet(skin)) {
        // A transport command is sent as a message of one word, so a skin given with it would be
        // lost.
        if (!cmd.transport.isEmpty())
            return failed(QStringLiteral("--%1 and --skin cannot be given together").arg(cmd.transport));
        // The skin's name is an option value, not one of the positional arguments checked above.
        if (hasNul(p.value(skin)))
            return failed(QStringLiteral("a name contains a NUL character"));
        cmd.skin = commandLinePath({p.value(skin)}, cwd);
    }
    cmd.x11 = p.isSet(x11);
    cmd.toolkit = toolkitArguments(p);
    cmd.paths = commandLinePaths(args, cwd);
    return cmd;
}

// The first case that applies decides the verb. An empty list means a plain start, which makes the
// running player come back into view.
QStringList secondStartMessage(const CommandLine& cmd)
{
    if (!cmd.transport.isEmpty())
        return {cmd.transport};
    if (cmd.alarm > 0)
        return {QStringLiteral("alarm")};
    // The skin goes in front of whatever else was asked: skin /a.wsz with enqueued /b.mp3 gives
    // "skin", "/a.wsz", "enqueue", "/b.mp3". Clearing the skin in the copy ends the recursion
    // after one step.
    if (!cmd.skin.isEmpty())
        return QStringList{QStringLiteral("skin"), cmd.skin} + secondStartMessage([&cmd] {
                   CommandLine rest = cmd;
                   rest.skin.clear();
                   return rest;
               }());
    if (cmd.paths.isEmpty())
        return {};
    return QStringList{cmd.enqueue ? QStringLiteral("enqueue") : QStringLiteral("open")} + cmd.paths;
}

// value(0) gives an empty verb for an empty message, so no size check is needed. Transport, alarm
// and enqueue return without calling bringBack().
void takeSecondStart(const PlayerControls& c, const QStringList& message)
{
    const QString verb = message.value(0);
    Remote r;
    if (remoteFromName(verb, r)) {
        runRemote(c.commands, c.playback, r);
        return;
    }
    if (verb == u"alarm")
        return; // the running player's own clock switches on
    if (verb == u"skin") {
        c.lifecycle.bringBack();
        if (!hasNul(message.value(1)))
            c.skin.loadSkin(message.value(1), false);
        // What follows the skin's name is a message in its own right, such as "open", "/b.mp3".
        // Without the size check, a message with only a skin would be handled again as an empty
        // one.
        if (message.size() > 2)
            takeSecondStart(c, message.mid(2));
        return;
    }
    const QStringList paths = withoutNulNames(message.mid(1));
    if (verb == u"enqueue") {
        c.playlist.dropFiles(paths);
        return;
    }
    // An empty message and an unknown verb get here as well as "open", but only "open" touches the
    // playlist.
    c.lifecycle.bringBack();
    if (verb == u"open")
        openAndPlayPaths(c.playlist, c.playback, paths);
}

void openAndPlayPaths(PlaylistOps& playlist, Playback& playback, const QStringList& paths)
{
    // Without names the present playlist is kept, for example when each name in the message was
    // dropped for a NUL.
    if (paths.isEmpty())
        return;
    playlist.clear();
    playlist.dropFiles(paths);
    // Playing starts from the callback, once the files are in the list. It holds a reference to
    // playback, which must still exist when the callback runs.
    playlist.whenAdded([&playback] {
        // A broken first entry is passed over, as the automatic advance does.
        playback.selectTrack(1);
        playback.playFirstPlayable(false);
    });
}

} // namespace tonvik
