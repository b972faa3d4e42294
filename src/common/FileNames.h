#pragma once
// File names on Linux are bytes. Most are UTF-8, but a disk from an older
// system holds names such as "Caf\xe9 del Mar.ogg", which Qt's own decoding
// turns into U+FFFD: the file can then be neither opened nor written back.
// Every name that comes from the file system, the command line, a drop or a
// playlist file is decoded here instead: each byte that is not part of valid
// UTF-8 becomes the lone surrogate U+DC80..U+DCFF, which valid UTF-8 never
// produces, so encoding gives back exactly the bytes that came in.
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUrl>

namespace tonvik {

QString decodeFileName(QByteArrayView bytes);
QByteArray encodeFileName(QStringView name);

// True when the name holds bytes that were not valid UTF-8.
bool hasRawBytes(QStringView name);
// The name as a person reads it: each such byte as its Windows-1252 character.
QString shownFileName(const QString& name);

// The program's arguments as they came, decoded as file names.
QStringList programArguments(int argc, const char* const* argv);

// A file: address's local path, its bytes kept ("%E9" is the byte 0xE9); ""
// for any other address.
QString localPathFromUrl(const QUrl& url);
// The file: address of a local path, every byte of the name kept.
QString fileUrl(const QString& path);

// Opens a file by the bytes of its name.
bool openFile(QFile& file, const QString& path, QIODevice::OpenMode mode);

} // namespace tonvik
