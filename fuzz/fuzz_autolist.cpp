// The on/off list reader over arbitrary bytes, and the minute check and the
// next on time over what it read, for every day letter and a few minutes.
#include "common/TextCodec.h"
#include "common/NumberText.h"
#include "scheduler/AutoListFile.h"
#include "scheduler/CatchUp.h"
#include "scheduler/Scheduler.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) // NOLINT(readability-identifier-naming)
{
    const QStringList entries =
        tonvik::autoListEntries(tonvik::decodeText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    for (const QString& e : entries)
        if (tonvik::trimBlanks(e).isEmpty())
            std::abort(); // blank lines are dropped
    static const char* const kDays[] = {"M", "T", "W", "R", "F", "S", "U"};
    static const char* const kMinutes[] = {"00:00", "07:00", "23:59"};
    for (const char* d : kDays)
        for (const char* m : kMinutes) {
            const tonvik::OnOff match = tonvik::listAt(entries, QLatin1String(m), QLatin1String(d));
            if (!match.on && match.preset != 0)
                std::abort();
        }
    tonvik::nextOnTime(entries, QDateTime(QDate(2026, 12, 21), QTime(6, 59)));
    return 0;
}
