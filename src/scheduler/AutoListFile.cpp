/*
 * Turns the weekly on/off list into lines of text and back. An entry is a plain string whose
 * meaning sits in fixed columns, which listAt and nextAlarm cut out again by position. Reading
 * checks no columns: any line that is not blank stays in the list as it was.
 */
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
QString autoListReadPath(const ProgramDirs& dirs)
{
    QString w = dirs.writableFile(kAutoListName);
    // A written copy wins even when it is empty, so the shipped list does not bring deleted
    // entries back.
    if (QFileInfo(w).isFile())
        return w;
    return dirs.programDir() + kAutoListName;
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

QString makeAutoEntry(const QString& dayItem, const QString& onTime, const QString& offTime, const QString& preset)
{
    if (dayItem.isEmpty())
        return {}; // the columns would shift
    // Padding and then cutting to five holds the columns in place, counted from 1: day at 1, on
    // time at 3 to 7, off time at 9 to 13, preset from 15.
    const QString five = QStringLiteral("     ");
    QString e = dayItem.left(1) + u' ' + (onTime + five).left(5) + u' ' + (offTime + five).left(5) + u' ' +
                formatNumber(leadingNumber(preset), QStringLiteral("00"));
    if (midText(e, 3, 11) == QLatin1String("00:00 00:00"))
        return {};
    return e;
}

QStringList AutoListFile::read(const ProgramDirs& dirs)
{
    QString text;
    if (!readTextFile(autoListReadPath(dirs), text))
        return {}; // no file: an empty list
    return autoListEntries(text);
}

bool AutoListFile::write(const ProgramDirs& dirs, const QStringList& entries, QString* failure)
{
    // The writable path even when read fell back to the program folder; the next read then finds
    // this copy first.
    const QString path = dirs.writableFile(kAutoListName);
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
