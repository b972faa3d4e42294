// The on/off list reader over arbitrary bytes, and the minute check over what
// it read, for every day letter and a few minutes.
#include "common/TextCodec.h"
#include "scheduler/Scheduler.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList entries =
        tonvik::AutoListEntries(tonvik::DecodeText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    for (const QString& e : entries)
        if (e.trimmed().isEmpty() && !e.contains(u'\t'))
            std::abort(); // blank lines are dropped
    static const char* const days[] = {"M", "T", "W", "R", "F", "S", "U"};
    static const char* const minutes[] = {"00:00", "07:00", "23:59"};
    for (const char* d : days)
        for (const char* m : minutes) {
            const tonvik::ListMatch match = tonvik::MatchAutoList(entries, QLatin1String(d), QLatin1String(m));
            if (!match.on && match.preset != 0)
                std::abort();
        }
    return 0;
}
