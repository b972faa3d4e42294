#include "common/ProgramDirs.h"

#include "common/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace tonvik {

namespace {
QString g_programDir;
}

void SetProgramDir(const QString& dir)
{
    g_programDir = AddSlash(dir);
}

QString ProgramDir()
{
    return g_programDir;
}

QString FindProgramDir(const QString& executableDir)
{
    const QString candidates[] = {
        executableDir,
        executableDir + QStringLiteral("/../share/tonvikpro"),
    };
    for (const QString& c : candidates)
        if (!FindNoCase(AddSlash(c) + QStringLiteral("default.skin")).isEmpty())
            return AddSlash(QDir::cleanPath(c));
    return AddSlash(executableDir);
}

QString UserDataDir()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return AddSlash(base) + QStringLiteral("tonvikprodx/");
}

bool ProgramDirIsInstalled()
{
    return QDir::cleanPath(ProgramDir()).endsWith(QStringLiteral("/share/tonvikpro"));
}

QString WritableFile(const QString& name)
{
    if (!ProgramDirIsInstalled()) {
        QString inProgram = ProgramDir() + name;
        QFileInfo fi(inProgram);
        bool usable = fi.exists() ? fi.isWritable() : ::access(QFile::encodeName(ProgramDir()).constData(), W_OK) == 0;
        if (usable)
            return inProgram;
    }
    QDir().mkpath(UserDataDir());
    return UserDataDir() + name;
}

} // namespace tonvik
