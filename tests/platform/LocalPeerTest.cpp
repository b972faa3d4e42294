/*
 * Checks where the player's local socket may live and who can get data through it, with real
 * folders, modes and processes on a POSIX system. The first test is one chain: it points the
 * environment at a temporary folder and changes folders step by step, so later checks depend on
 * what earlier ones left behind. The second forks a listener under another user id and learns over
 * a pipe how many bytes reached it. Env puts the variables back, since the whole process shares
 * them.
 */
#include "app/SingleInstance.h"
#include "platform/LocalPeer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tonvik;

namespace {

// Sets an environment variable for one scope.
struct Env {
    // A null value unsets the variable, while an empty one sets it to an empty string. The members
    // are filled before the body runs, so they hold the state to restore.
    Env(const char* variable, const QByteArray& value)
        : name(variable), old(qgetenv(variable)), had(qEnvironmentVariableIsSet(variable))
    {
        if (value.isNull())
            qunsetenv(variable);
        else
            qputenv(variable, value);
    }
    ~Env()
    {
        if (had)
            qputenv(name, old);
        else
            qunsetenv(name);
    }
    const char* name;
    QByteArray old;
    bool had;
};

} // namespace

TEST(LocalPeer, SocketFolderIsOnlyEverAPrivateFolderOfThisUser)
{
    QTemporaryDir d;
    Env tmp("TMPDIR", d.path().toLocal8Bit());
    const QString own = d.path() + QStringLiteral("/tonvikpro-%1").arg(::getuid());
    const QByteArray ownName = QFile::encodeName(own);

    QDir().mkpath(d.path() + "/run");
    ::chmod(QFile::encodeName(d.path() + "/run").constData(), 0700);
    {
        Env run("XDG_RUNTIME_DIR", QFile::encodeName(d.path() + "/run"));
        EXPECT_EQ(privateRuntimeDir(), d.path() + "/run");
    }
    {
        // Unset, or open to others: a folder of our own is made, 0700.
        Env run("XDG_RUNTIME_DIR", QByteArray());
        ::chmod(QFile::encodeName(d.path() + "/run").constData(), 0755);
        // Destroyed before run, so the variable goes back to unset first and then to what it was
        // before the block.
        Env open("XDG_RUNTIME_DIR", QFile::encodeName(d.path() + "/run"));
        EXPECT_EQ(privateRuntimeDir(), own);
        struct stat st {};
        ASSERT_EQ(::lstat(ownName.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    // Made first by someone else: a link, a folder open to others, another
    // owner. It is refused, and the socket goes under the user's own cache
    // folder instead.
    Env run("XDG_RUNTIME_DIR", QByteArray());
    Env cacheHome("XDG_CACHE_HOME", QFile::encodeName(d.path() + "/cache"));
    const QString cache = d.path() + "/cache/tonvikpro/run";
    const QByteArray cacheName = QFile::encodeName(cache);
    // The folder made by the check above has to go, so that each case can put its own obstacle at
    // the same path.
    ASSERT_EQ(::rmdir(ownName.constData()), 0);
    struct Case {
        const char* what;
        // Builds the obstacle and returns false if a step fails. The open folder gets its mode
        // from chmod, because the umask would trim the mode given to mkdir.
        std::function<bool()> make;
        bool needsRoot;
    } cases[] = {
        {"a link",
         [&] { return ::symlink(QFile::encodeName(d.path() + "/run").constData(), ownName.constData()) == 0; }, false},
        {"open to others",
         [&] { return ::mkdir(ownName.constData(), 0700) == 0 && ::chmod(ownName.constData(), 0777) == 0; }, false},
        {"another owner",
         [&] { return ::mkdir(ownName.constData(), 0700) == 0 && ::chown(ownName.constData(), 65534, 65534) == 0; },
         true},
    };
    for (const Case& k : cases) {
        if (k.needsRoot && ::geteuid() != 0)
            continue;
        ASSERT_TRUE(k.make()) << k.what;
        EXPECT_EQ(privateRuntimeDir(), cache) << k.what;
        EXPECT_EQ(SingleInstance::defaultName(), cache + QStringLiteral("/tonvikpro-%1.sock").arg(::getuid()))
            << k.what;
        struct stat st {};
        ASSERT_EQ(::lstat(cacheName.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << k.what;
        ::unlink(ownName.constData());
        ::rmdir(ownName.constData());
    }
    // Nowhere private at all: no socket rather than one others can reach.
    ASSERT_EQ(::mkdir(ownName.constData(), 0777), 0);
    ::chmod(ownName.constData(), 0777);
    ::chmod(cacheName.constData(), 0755);
    // The cache folder is this user's own but now 0755. It has to be refused as it stands, not
    // tightened, which leaves the empty string as the answer.
    EXPECT_EQ(privateRuntimeDir(), "");
}

// Another user listens on the name first: the second start must not hand it
// anything, and the player must take the name over and listen itself.
TEST(LocalPeer, ListenerOfAnotherUserGetsNothingAndLosesTheName)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "playing another user needs root (setuid)";
    QTemporaryDir d;
    ::chmod(QFile::encodeName(d.path()).constData(), 0777);
    // The folder was opened to everyone so that the child, as user 65534, can create its socket
    // here.
    const QString name = d.path() + "/sock";
    int ready[2], result[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(result), 0);
    // Encoded before the fork, as the child must not allocate memory.
    const QByteArray path = QFile::encodeName(name);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only async-signal-safe calls here: the test process has threads.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path, path.constData(), size_t(path.size()));
        if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 8) != 0)
            ::_exit(3);
        char one = 1;
        // Sent once listen() has succeeded. Without it the parent could get NoListener merely
        // because there was no socket yet.
        [[maybe_unused]] ssize_t w = ::write(ready[1], &one, 1);
        long got = 0;
        // Two rounds, since both sendToRunning() and listen() in the parent could connect. A
        // connection is read until it closes or stays silent for 500 ms; if none comes, the child
        // stops waiting after 3 s, or after 1 s in the second round.
        for (int conn = 0; conn < 2; ++conn) {
            pollfd p{s, POLLIN, 0};
            if (::poll(&p, 1, conn == 0 ? 3000 : 1000) <= 0)
                break;
            int c = ::accept(s, nullptr, nullptr);
            char buf[512];
            pollfd q{c, POLLIN, 0};
            while (::poll(&q, 1, 500) > 0) {
                ssize_t n = ::read(c, buf, sizeof buf);
                if (n <= 0)
                    break;
                got += n;
            }
            ::close(c);
        }
        w = ::write(result[1], &got, sizeof got);
        ::_exit(0);
    }
    char one;
    ASSERT_EQ(::read(ready[0], &one, 1), 1);

    SingleInstance me(name);
    EXPECT_EQ(me.sendToRunning(QStringList{"/home/u/secret.mp3"}, 1000), SingleInstance::HandOver::NoListener);
    EXPECT_TRUE(me.listen());
    EXPECT_TRUE(me.listening());
    // Starts at -1 so that a failed read can't pass for a count of zero. The read blocks until the
    // child has finished its rounds.
    long got = -1;
    EXPECT_EQ(::read(result[0], &got, sizeof got), ssize_t(sizeof got));
    EXPECT_EQ(got, 0) << "bytes handed to the other user's listener";
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int fd : {ready[0], ready[1], result[0], result[1]})
        ::close(fd);
}
