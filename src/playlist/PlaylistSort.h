#pragma once
// The orders the list's menu sorts the playlist into.
#include <QList>

namespace tonvik {
class Playlist;

enum class SortKey { Title, Artist, Album, FileName, Path };

// The new order of the entries (each the old index of the entry that goes
// there): by the key without regard to case, numbers by their value ("2"
// before "10"), entries without the key last, ties in the order they had.
// Artist and album are the ones the tags read after the add gave.
QList<int> sortedOrder(const Playlist& pl, SortKey key);
// The entries the other way round.
QList<int> reversedOrder(const Playlist& pl);

} // namespace tonvik
