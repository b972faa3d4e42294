#include "common/SafeFile.h"

namespace tonvik {

bool saveWholeFile(const QString& path, const QByteArray& bytes, QString* why)
{
    QSaveFile f(path);
    return saveThrough(f, bytes, why);
}

QString saveFailureText(const QString& path, const QString& why)
{
    return path + QStringLiteral(": ") + why;
}

} // namespace tonvik
