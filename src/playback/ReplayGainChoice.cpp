/*
 * Compares album names without regard to case or outer spaces; one matching neighbour is enough
 * for album gain.
 */
#include "playback/ReplayGainChoice.h"

namespace tonvik {

bool albumGainFor(const ReplayGainNeighbours& n)
{
    const QString album = n.album.trimmed();
    if (n.shuffle || album.isEmpty())
        return false;
    auto same = [&](const QString& other) { return album.compare(other.trimmed(), Qt::CaseInsensitive) == 0; };
    return same(n.previousAlbum) || same(n.nextAlbum);
}

} // namespace tonvik
