#include "common/InstanceMessage.h"

namespace tonvik {

MessageState DecodeInstanceMessage(const QByteArray& bytes, QStringList& out)
{
    if (bytes.size() > MaxInstanceMessage)
        return MessageState::Refused;
    QDataStream in(bytes);
    quint32 count = 0;
    in >> count;
    // Read entry by entry, never reserving by the count: eleven bytes may
    // claim two billion entries.
    QStringList list;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString s;
        in >> s;
        if (in.status() == QDataStream::Ok)
            list.append(s);
    }
    if (in.status() == QDataStream::Ok) {
        out = list;
        return MessageState::Whole;
    }
    if (in.status() != QDataStream::ReadPastEnd || bytes.size() == MaxInstanceMessage)
        return MessageState::Refused;
    return MessageState::Incomplete; // the rest is still on its way
}

} // namespace tonvik
