#pragma once
// Text files come from other systems: UTF-8 when the bytes are valid UTF-8
// (a byte-order mark is skipped), otherwise Windows-1252. Written as UTF-8.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tonvik {

QString DecodeText(const QByteArray& bytes);

// Lines of a text; CR LF, LF and a lone CR all end a line. A final line end
// does not make an empty last line.
QStringList SplitLines(const QString& text);

// Reads a whole text file; false when it cannot be read. Files larger than
// maxBytes are read only up to that size.
bool ReadTextFile(const QString& path, QString& text, qint64 maxBytes = 256 * 1024 * 1024);

// Single-byte fields (ID3v1): Latin-1, characters outside it become "?".
QByteArray ToLatin1Lossy(const QString& s);

} // namespace tonvik
