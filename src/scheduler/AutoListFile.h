#pragma once

#include <QString>
#include <QStringList>

namespace tonvik {
class ProgramDirs;

// The entries of an "autolist.txt": every line that is not blank, unchanged.
QStringList autoListEntries(const QString& text);

// The fixed-column entry that "Add" makes from the preferences' boxes, or ""
// when nothing is to be added (both times left at 00:00, or no day chosen).
QString makeAutoEntry(const QString& dayItem, const QString& onTime, const QString& offTime, const QString& preset);

// The weekly on/off list's file, autolist.txt: read from the copy the program
// writes, else from the one shipped in the program folder; written whole, for
// the owner only, in CRLF lines.
class AutoListFile {
public:
    // No file reads as an empty list.
    static QStringList read(const ProgramDirs& dirs);
    // False when the file could not be written (the old one stays); `failure`
    // then names the file and the reason.
    static bool write(const ProgramDirs& dirs, const QStringList& entries, QString* failure);
};

} // namespace tonvik
