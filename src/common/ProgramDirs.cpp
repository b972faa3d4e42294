/*
 * Chooses the folder the program reads from and the path each written file gets. find() picks the
 * program folder by looking for default.skin, and writableFile() falls back to userDataDir() when
 * that folder is installed or cannot be written.
 */
#include "common/ProgramDirs.h"

#include "common/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace tonvik {

ProgramDirs::ProgramDirs(const QString& programDir) : m_programDir(addSlash(programDir)) {}

QString ProgramDirs::find(const QString& executableDir)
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

QString ProgramDirs::userDataDir()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return addSlash(base) + QStringLiteral("tonvikprodx/");
}

bool ProgramDirs::installed() const
{
    // cleanPath drops the trailing slash that the constructor added, so the suffix can match.
    return QDir::cleanPath(m_programDir).endsWith(QStringLiteral("/share/tonvikpro"));
}

QString ProgramDirs::writableFile(const QString& name) const
{
    if (!installed()) {
        QString inProgram = m_programDir + name;
        QFileInfo fi(inProgram);
        // An existing file decides by its own permission: a read-only one goes to the user folder
        // even when the program folder is writable.
        bool usable = fi.exists() ? fi.isWritable() : ::access(QFile::encodeName(m_programDir).constData(), W_OK) == 0;
        if (usable)
            return inProgram;
    }
    QDir().mkpath(userDataDir());
    return userDataDir() + name;
}

} // namespace tonvik
