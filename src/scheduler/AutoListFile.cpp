#include "scheduler/AutoListFile.h"

#include "common/NumberText.h"
#include "common/Paths.h"
#include "common/ProgramDirs.h"
#include "common/SafeFile.h"
#include "common/TextCodec.h"

#include <QFileInfo>

namespace tonvik {

namespace {

const QString kAutoListName = QStringLiteral("autolist.txt");

// Where the list is read from: the copy the program writes, else one shipped
// in the program folder.
QString autoListReadPath()
{
    QString w = writableFile(kAutoListName);
    if (QFileInfo(w).isFile())
        return w;
    return programDir() + kAutoListName;
}

} // namespace

QStringList autoListEntries(const QString& text)
{
    QStringList entries;
    for (const QString& line : splitLines(text))
        if (!trimBlanks(line).isEmpty())
            entries.append(line);
    return entries;
}

QStringList AutoListFile::read()
{
    QString text;
    if (!readTextFile(autoListReadPath(), text))
        return {}; // no file: an empty list
    return autoListEntries(text);
}

bool AutoListFile::write(const QStringList& entries, QString* failure)
{
    const QString path = writableFile(kAutoListName);
    QByteArray bytes;
    for (const QString& e : entries)
        bytes += e.toUtf8() + "\r\n";
    QString reason;
    if (saveWholeFile(path, bytes, &reason, FileAccess::OwnerOnly))
        return true;
    if (failure)
        *failure = saveFailureText(path, reason);
    return false;
}

} // namespace tonvik
