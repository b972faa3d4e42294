#pragma once
// What a second start sends to the running player: values in QDataStream
// form. The bytes come from a socket in pieces, so a message is decoded only
// once it is whole, and one that grows past a sane size is refused.
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QStringList>

namespace tonvik {

constexpr qsizetype MaxInstanceMessage = 1024 * 1024;

// Refused: damaged, or grown past MaxInstanceMessage without becoming whole.
enum class MessageState { Incomplete, Whole, Refused };

// Reads the values from the bytes received so far.
template <typename... T>
MessageState DecodeInstanceMessage(const QByteArray& bytes, T&... out)
{
    if (bytes.size() > MaxInstanceMessage)
        return MessageState::Refused;
    QDataStream in(bytes);
    (in >> ... >> out);
    if (in.status() == QDataStream::Ok)
        return MessageState::Whole;
    if (in.status() != QDataStream::ReadPastEnd || bytes.size() == MaxInstanceMessage)
        return MessageState::Refused;
    return MessageState::Incomplete; // the rest is still on its way
}

} // namespace tonvik
