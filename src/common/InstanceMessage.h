#pragma once
// What a second start sends to the running player: a QStringList in
// QDataStream form. The bytes come from a socket in pieces, so a message is decoded only
// once it is whole, and one that grows past a sane size is refused.
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QStringList>

namespace tonvik {

constexpr qsizetype kMaxInstanceMessage = 1024 * 1024;

// Refused: damaged, or grown past MaxInstanceMessage without becoming whole.
enum class MessageState { Incomplete, Whole, Refused };

// Reads the list from the bytes received so far.
MessageState decodeInstanceMessage(const QByteArray& bytes, QStringList& out);

} // namespace tonvik
