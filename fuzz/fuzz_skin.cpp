// The skin control file reader: header, fixed lines, records, and the outline
// its shape records declare.
#include "skin/Outline.h"
#include "skin/SkinParser.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace tonvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) // NOLINT(readability-identifier-naming)
{
    SkinParser p(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (p.readHeader() != QLatin1String("Tonvik Skin"))
        return 0;
    SkinHead h;
    p.readHead(h);
    SkinRecord r;
    int records = 0;
    while (p.next(r)) {
        // Alternate the found flag as R records would.
        if (r.kind == u'R')
            p.found = int16_t(++records & 1);
        (void)r.num(0);
        (void)r.str(size_t(records % 12));
    }
    if (p.outline().complete())
        (void)p.outline().region(QRect(0, 0, 400, 300));
    return 0;
}
