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
// A request is handed over in at most this many messages (more than a full
// playlist of long names needs).
constexpr int kMaxInstancePieces = 64;

// Refused: damaged, or grown past kMaxInstanceMessage without becoming whole.
enum class MessageState { Incomplete, Whole, Refused };

// Reads the list from the bytes received so far.
MessageState decodeInstanceMessage(const QByteArray& bytes, QStringList& out);

// A message is {verb, names...}. One too long for a single piece goes as
// pieces {kMorePiece, names...} followed by {verb, the last names...}, each
// within `limit` bytes once encoded; the running player puts them back
// together. Empty when one name alone does not fit.
inline const QString kMorePiece = QStringLiteral("more");
QList<QStringList> splitInstanceMessage(const QStringList& message, qsizetype limit = kMaxInstanceMessage);

} // namespace tonvik
