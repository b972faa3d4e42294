#pragma once
#include <QString>

namespace tonvik {

// What the automatic ReplayGain mode looks at when a track starts.
struct ReplayGainNeighbours {
    bool shuffle = false;
    QString album;         // the starting entry's album tag
    QString previousAlbum; // the entries before and after it in the list; "" at an end
    QString nextAlbum;
};

// Album gain while the list plays in order and an entry beside this one is
// from the same album (so the album's own loudness steps are kept); track
// gain under shuffle, for a lone track and for one without an album tag.
bool albumGainFor(const ReplayGainNeighbours& n);

} // namespace tonvik
