// The playlist reader over arbitrary bytes: the first byte picks M3U or PLS,
// the rest is the file's content.
#include "common/TextCodec.h"
#include "playlist/PlaylistFile.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) // NOLINT(readability-identifier-naming)
{
    if (size == 0)
        return 0;
    const bool pls = data[0] & 1;
    const QString file = pls ? QStringLiteral("/fuzz/lists/in.pls") : QStringLiteral("/fuzz/lists/in.m3u");
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QStringList names, paths;
    tonvik::parsePlaylist(tonvik::decodeText(bytes), tonvik::playlistFormat(file), file, data[0] & 2, 32766, names,
                          paths);
    if (names.size() != paths.size())
        __builtin_trap();
    for (const QString& p : paths)
        if (p.contains(QChar(0))) // it would name a folder above the one meant
            __builtin_trap();
    tonvik::playlistText(paths, file);
    return 0;
}
