#include "playback/PlayableSearch.h"

#include "playback/Playback.h"
#include "playlist/Playlist.h"

#include <QStringList>

namespace tonvik {

PlayableSearch Playback::playFirstPlayable(bool wrap)
{
    PlayableSearch s;
    if (defer([this, wrap] { playFirstPlayable(wrap); })) {
        s.cancelled = true;
        return s;
    }
    const int count = m_pl.count();
    for (int tries = 0; tries < count; ++tries) {
        if (m_state.current > count && wrap)
            m_state.current = 1;
        if (m_state.current > count) {
            startEntry(); // the end of the list: stops on the first entry
            break;
        }
        const Start r = startEntry();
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
        s.failed << m_state.current; // StartEntry has put it in range
        m_state.current = int16_t(m_state.current + 1);
    }
    if (!s.failed.isEmpty()) {
        if (!s.played && wrap && !s.cancelled)
            m_state.current = int16_t(s.failed.front()); // back where the search began
        emit trackFailed(skippedText(s));
    }
    return s;
}

QString skippedText(const PlayableSearch& s)
{
    QStringList n;
    for (int e : s.failed)
        n << QString::number(e);
    return (s.played ? QStringLiteral("Skipped ") : QStringLiteral("Cannot play ")) + n.join(QStringLiteral(", "));
}

} // namespace tonvik
