// Classic skin archives: the zip reader with its limits, and the outline files
// (region.txt) found in them.
#include "skin/RegionFile.h"
#include "skin/WszArchive.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace tonvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) // NOLINT(readability-identifier-naming)
{
    WszArchive archive;
    const bool ok = archive.read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!ok && !archive.entries().empty())
        std::abort(); // a refused archive hands out nothing
    qint64 total = 0;
    for (const WszArchive::Entry& e : archive.entries()) {
        if (!WszArchive::safeName(e.name))
            std::abort();
        total += e.data.size();
        if (e.name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
            (void)RegionFile::parse(e.data, QStringLiteral("Normal"));
    }
    if (total > WszArchive::kMaxUnpackedBytes || archive.entries().size() > size_t(WszArchive::kMaxEntries))
        std::abort();
    // Outline files are fuzzed on their own too: the input as one.
    (void)RegionFile::parse(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)),
                            QStringLiteral("Normal"));
    return 0;
}
