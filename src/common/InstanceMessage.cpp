#include "common/InstanceMessage.h"

#include <QIODevice>

namespace tonvik {

MessageState decodeInstanceMessage(const QByteArray& bytes, QStringList& out)
{
    if (bytes.size() > kMaxInstanceMessage)
        return MessageState::Refused;
    QDataStream in(bytes);
    quint32 count = 0;
    in >> count;
    // Read entry by entry, never reserving by the count: eleven bytes may
    // claim two billion entries.
    QStringList list;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        // Nor by a string's length before its bytes are there.
        const QByteArray head = in.device()->peek(4);
        if (head.size() == 4) {
            const quint32 len = quint32(uchar(head[0])) << 24 | quint32(uchar(head[1])) << 16 |
                                quint32(uchar(head[2])) << 8 | quint32(uchar(head[3]));
            if (len != 0xffffffffu && len > quint64(bytes.size() - in.device()->pos() - 4)) {
                in.setStatus(QDataStream::ReadPastEnd);
                break;
            }
        }
        QString s;
        in >> s;
        if (in.status() == QDataStream::Ok)
            list.append(s);
    }
    if (in.status() == QDataStream::Ok) {
        out = list;
        return MessageState::Whole;
    }
    if (in.status() != QDataStream::ReadPastEnd || bytes.size() == kMaxInstanceMessage)
        return MessageState::Refused;
    return MessageState::Incomplete; // the rest is still on its way
}

QList<QStringList> splitInstanceMessage(const QStringList& message, qsizetype limit)
{
    if (message.isEmpty())
        return {message};
    // QDataStream's form: a 32-bit count, then each string as a 32-bit byte
    // length and its UTF-16. Every piece leaves room for the longer head.
    auto size = [](const QString& s) { return qsizetype(4) + 2 * s.size(); };
    const QString& verb = message.first();
    const qsizetype head = 4 + qMax(size(verb), size(kMorePiece));
    QList<QStringList> pieces;
    QStringList names;
    qsizetype used = head;
    for (qsizetype i = 1; i < message.size(); ++i) {
        const qsizetype s = size(message[i]);
        if (head + s > limit)
            return {};
        if (used + s > limit) {
            pieces.append(QStringList{kMorePiece} + names);
            names.clear();
            used = head;
        }
        names.append(message[i]);
        used += s;
    }
    if (head > limit)
        return {};
    pieces.append(QStringList{verb} + names);
    return pieces;
}

} // namespace tonvik
