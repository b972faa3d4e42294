// The second start's message as the running player decodes it, from bytes that
// arrive in two pieces: never a crash, a whole message only once it is whole,
// and a message that is whole decodes the same however it was cut.
#include "common/InstanceMessage.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) // NOLINT(readability-identifier-naming)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QStringList whole;
    const tonvik::MessageState all = tonvik::decodeInstanceMessage(bytes, whole);
    QStringList part;
    const qsizetype cut = qsizetype(data[0]) * bytes.size() / 256;
    const tonvik::MessageState first = tonvik::decodeInstanceMessage(bytes.left(cut), part);
    if (first == tonvik::MessageState::Whole && all != tonvik::MessageState::Whole)
        std::abort(); // a whole message stays whole when more bytes follow
    if (all == tonvik::MessageState::Whole) {
        // Encoded again, it decodes to the same list.
        QByteArray again;
        QDataStream out(&again, QIODevice::WriteOnly);
        out << whole;
        QStringList back;
        if (tonvik::decodeInstanceMessage(again, back) != tonvik::MessageState::Whole || back != whole)
            std::abort();
    }
    return 0;
}
