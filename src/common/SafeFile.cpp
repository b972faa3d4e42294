/*
 * Runs SaveThrough on a real QSaveFile for the given path and words the failure message.
 */
#include "common/SafeFile.h"

namespace tonvik {

bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* why)
{
    QSaveFile f(path);
    return SaveThrough(f, bytes, why);
}

QString SaveFailureText(const QString& path, const QString& why)
{
    return path + QStringLiteral(": ") + why;
}

} // namespace tonvik
