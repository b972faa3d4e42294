#pragma once
// What a second start sends to the running player: a QStringList in
// QDataStream form. The bytes come from a socket in pieces, so a message is decoded only
// once it is whole, and one that grows past a sane size is refused.
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QStringList>

namespace tonvik {

constexpr qsizetype MaxInstanceMessage = 1024 * 1024;
// A request is handed over in at most this many messages (more than a full
// playlist of long names needs).
constexpr int MaxInstancePieces = 64;

// Refused: damaged, or grown past MaxInstanceMessage without becoming whole.
enum class MessageState { Incomplete, Whole, Refused };

// Reads the list from the bytes received so far.
MessageState DecodeInstanceMessage(const QByteArray& bytes, QStringList& out);

// A message is {verb, names...}. One too long for a single piece goes as
// pieces {MorePiece, names...} followed by {verb, the last names...}, each
// within `limit` bytes once encoded; the running player puts them back
// together. Empty when one name alone does not fit.
inline const QString MorePiece = QStringLiteral("more");
QList<QStringList> SplitInstanceMessage(const QStringList& message, qsizetype limit = MaxInstanceMessage);

} // namespace tonvik
