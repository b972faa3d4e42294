#pragma once
// Text files come from other systems: each line is UTF-8 when its bytes are
// valid UTF-8, otherwise Windows-1252 (a byte-order mark at the start is
// skipped). Written as UTF-8.
#include <QByteArray>
#include <QString>
#include <QStringList>

class QFile;

namespace tonvik {

QString decodeText(const QByteArray& bytes);

// The same, except that a line which is not valid UTF-8 keeps its bytes (as
// file names keep them, common/FileNames.h): for files of paths.
QString decodeTextKeepingBytes(const QByteArray& bytes);

// The Windows-1252 character of a byte (unassigned bytes as the same C1 code).
QChar cp1252Char(unsigned char b);

// Lines of a text; CR LF, LF and a lone CR all end a line. A final line end
// does not make an empty last line.
QStringList splitLines(const QString& text);

// Reads a whole text file; false when it cannot be read. Files larger than
// maxBytes are read only up to that size; `whole` (when given) tells whether
// the file was read to its end.
bool readTextFile(const QString& path, QString& text, qint64 maxBytes = 256 * 1024 * 1024, bool* whole = nullptr);
// The same, decoded by decodeTextKeepingBytes.
bool readPathsFile(const QString& path, QString& text, qint64 maxBytes, bool* whole = nullptr);

// Up to maxBytes of an open file, from where it stands; never reserves room
// for more than a regular file holds.
QByteArray readAtMost(QFile& file, qint64 maxBytes);

// Single-byte fields (ID3v1): Latin-1, characters outside it become "?".
QByteArray toLatin1Lossy(const QString& s);

} // namespace tonvik
