#pragma once
// Every file the program writes goes through here: the bytes go to a new file
// that replaces the old one only when every step reported success. QSaveFile's
// commit() alone is not enough: on Qt 6.4 it returns true after a final flush
// that failed (a full disk), leaving a cut or empty file in place of a whole one.
#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

namespace tonvik {

// Writes `bytes` through a QSaveFile-like file: write, flush, check the error
// state, then commit; any failure cancels, so the old file stays. On failure
// `why` (when given) gets the reason.
// `afterOpen(f)` runs on the new, still empty file; false fails the save.
template <typename SaveFile, typename AfterOpen>
bool saveThrough(SaveFile& f, const QByteArray& bytes, QString* why, AfterOpen&& afterOpen)
{
    auto fail = [&](bool opened) {
        if (why)
            *why = f.errorString();
        if (why && why->isEmpty())
            *why = QStringLiteral("the file could not be written");
        if (opened)
            f.cancelWriting();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly))
        return fail(false);
    if (!afterOpen(f))
        return fail(true);
    if (f.write(bytes) != bytes.size() || !f.flush() || f.error() != QFileDevice::NoError)
        return fail(true);
    if (!f.commit())
        return fail(false); // a failed commit has already dropped the new file
    return true;
}

template <typename SaveFile> bool saveThrough(SaveFile& f, const QByteArray& bytes, QString* why)
{
    return saveThrough(f, bytes, why, [](SaveFile&) { return true; });
}

// Readable: the usual mode (0644 under the usual umask, or the old file's).
// OwnerOnly: 0600, or stricter when the old file was (settings, the last
// playlist, the on/off list: other users have no business reading them).
enum class FileAccess { Readable, OwnerOnly };

// Replaces the file at `path` with `bytes`, or leaves it as it was.
bool saveWholeFile(const QString& path, const QByteArray& bytes, QString* why = nullptr,
                   FileAccess access = FileAccess::Readable);

// "path: reason" for a message that names what was not saved.
QString saveFailureText(const QString& path, const QString& why);

} // namespace tonvik
