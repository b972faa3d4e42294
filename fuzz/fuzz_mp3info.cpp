// The header and tag reader over arbitrary file bytes, and the boxes made from
// whatever tag it finds written back as a record: never a crash, always 128 bytes.
#include "mediainfo/Mp3Info.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) // NOLINT(readability-identifier-naming)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    tonvik::Mp3Read r = tonvik::readMp3Info(buf);
    if (r.read && (r.bitRate.size() > 3 || r.freq.size() > 2 || r.mode.size() > 7))
        std::abort();
    if (r.tag.title.size() != 30 || r.tag.comment.size() != 29 || r.tag.track.size() != 1 || r.tag.genre.size() != 1)
        std::abort();
    tonvik::TagBoxes b = tonvik::tagBoxesFromIdTag(r.tag, QStringLiteral("f"));
    if (b.genrePos < 0 || b.genrePos > 80)
        std::abort();
    if (tonvik::buildTagRecord(b).size() != 128)
        std::abort();
    if (size >= 1)
        tonvik::getBitsText(data[0], data[0] & 7, (data[0] >> 3) & 7, (data[0] >> 6) + 1,
                            QLatin1String(tonvik::kBitRateTable));
    return 0;
}
