#include "common/ProgramDirs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tonvik;

namespace {

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

// A copy beside its executable keeps its files in its own folder; an installed
// copy (any prefix's share/tonvikpro) never writes there, even when it could
// (root) or the file is already there, and finds that folder from bin/.
TEST(ProgramDirs, AnInstalledCopyWritesOnlyToTheUsersDataFolder)
{
    QTemporaryDir tmp;
    const QString root = tmp.path();
    const QString data = root + QStringLiteral("/data");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    const QString user = data + QStringLiteral("/tonvikprodx/");

    const QString beside = root + QStringLiteral("/build/");
    const QString prefix = root + QStringLiteral("/opt/tp");
    const QString shared = prefix + QStringLiteral("/share/tonvikpro/");
    for (const QString& dir : {beside, shared, prefix + QStringLiteral("/bin")}) {
        QDir().mkpath(dir);
        touch(dir + QStringLiteral("/default.skin"));
    }
    QFile::remove(prefix + QStringLiteral("/bin/default.skin"));
    touch(shared + QStringLiteral("autolist.txt"));

    EXPECT_EQ(ProgramDirs::find(prefix + QStringLiteral("/bin")), shared);
    EXPECT_EQ(ProgramDirs::find(beside), beside);

    struct Case {
        QString programDir, file, expected;
    } cases[] = {
        {beside, QStringLiteral("playlist.m3u"), beside + QStringLiteral("playlist.m3u")},
        {shared, QStringLiteral("playlist.m3u"), user + QStringLiteral("playlist.m3u")},
        {shared, QStringLiteral("autolist.txt"), user + QStringLiteral("autolist.txt")},
        {shared + QStringLiteral("../tonvikpro"), QStringLiteral("playlist.m3u"),
         user + QStringLiteral("playlist.m3u")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgramDirs(c.programDir).writableFile(c.file), c.expected) << c.programDir.toStdString();
    }
    EXPECT_TRUE(QDir(user).exists());
    qunsetenv("XDG_DATA_HOME");
}
