/*
 * Replaces a file whole by running QSaveFile through saveThrough(), and tightens the new file's
 * mode while it is still empty.
 */
#include "common/SafeFile.h"

#include <QFile>

#include <sys/stat.h>

namespace tonvik {

bool saveWholeFile(const QString& path, const QByteArray& bytes, QString* why, FileAccess access)
{
    QSaveFile f(path);
    return saveThrough(f, bytes, why, [&](QSaveFile& file) {
        if (access == FileAccess::Readable)
            return true;
        // Closed before the first byte is in it.
        struct stat st {};
        // Only the owner's read and write bits survive: 0644 becomes 0600, 0400 stays 0400.
        const mode_t mode = ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0600) : 0600;
        return ::fchmod(file.handle(), mode) == 0;
    });
}

QString saveFailureText(const QString& path, const QString& why)
{
    return path + QStringLiteral(": ") + why;
}

} // namespace tonvik
