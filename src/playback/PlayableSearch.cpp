#include "playback/PlayableSearch.h"

#include "playback/Playback.h"
#include "playlist/Playlist.h"

#include <QStringList>

namespace tonvik {

PlaySearch Playback::PlayFirstPlayable(bool wrap)
{
    PlaySearch s;
    if (Defer([this, wrap] { PlayFirstPlayable(wrap); })) {
        s.cancelled = true;
        return s;
    }
    const int count = m_pl.count();
    for (int tries = 0; tries < count; ++tries) {
        if (st.current > count && wrap)
            st.current = 1;
        if (st.current > count) {
            StartEntry(); // the end of the list: stops on the first entry
            break;
        }
        const Start r = StartEntry();
        if (r == Start::Played) {
            s.played = true;
            break;
        }
        // The user's request stops the search where it stands; the entry
        // being opened is not counted as broken.
        if (r == Start::Cancelled) {
            s.cancelled = true;
            break;
        }
        s.failed << st.current; // StartEntry has put it in range
        st.current = int16_t(st.current + 1);
    }
    if (!s.failed.isEmpty()) {
        if (!s.played && wrap && !s.cancelled)
            st.current = int16_t(s.failed.front()); // back where the search began
        emit trackFailed(SkippedText(s));
    }
    return s;
}

QString SkippedText(const PlaySearch& s)
{
    QStringList n;
    for (int e : s.failed)
        n << QString::number(e);
    return (s.played ? QStringLiteral("Skipped ") : QStringLiteral("Cannot play ")) + n.join(QStringLiteral(", "));
}

} // namespace tonvik
