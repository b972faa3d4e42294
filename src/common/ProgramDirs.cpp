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

void setProgramDir(const QString& dir)
{
    g_programDir = addSlash(dir);
}

QString programDir()
{
    return g_programDir;
}

QString findProgramDir(const QString& executableDir)
{
    const QString candidates[] = {
        executableDir,
        executableDir + QStringLiteral("/../share/tonvikpro"),
    };
    for (const QString& c : candidates)
        if (!findNoCase(addSlash(c) + QStringLiteral("default.skin")).isEmpty())
            return addSlash(QDir::cleanPath(c));
    return addSlash(executableDir);
}

QString userDataDir()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return addSlash(base) + QStringLiteral("tonvikprodx/");
}

bool programDirIsInstalled()
{
    return QDir::cleanPath(programDir()).endsWith(QStringLiteral("/share/tonvikpro"));
}

QString writableFile(const QString& name)
{
    if (!programDirIsInstalled()) {
        QString inProgram = programDir() + name;
        QFileInfo fi(inProgram);
        bool usable = fi.exists() ? fi.isWritable() : ::access(QFile::encodeName(programDir()).constData(), W_OK) == 0;
        if (usable)
            return inProgram;
    }
    QDir().mkpath(userDataDir());
    return userDataDir() + name;
}

} // namespace tonvik
