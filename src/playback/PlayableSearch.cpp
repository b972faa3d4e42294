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
        // A missing file is passed with a look at the disk alone: starting
        // each of thousands would stop, redraw and announce every one. The
        // last one tried is started, so the face ends as it always has.
        const bool last = tries + 1 == count || (!wrap && m_state.current == count);
        if (!last && markIfMissing(m_state.current - 1)) {
            s.failed << m_state.current;
            m_state.current = int16_t(m_state.current + 1);
            continue;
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
        s.failed << m_state.current; // startEntry has put it in range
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
    // A status line, not a report: a list of thousands names the first few.
    constexpr qsizetype kNamed = 20;
    QStringList n;
    for (qsizetype i = 0; i < s.failed.size() && i < kNamed; ++i)
        n << QString::number(s.failed[i]);
    QString text =
        (s.played ? QStringLiteral("Skipped ") : QStringLiteral("Cannot play ")) + n.join(QStringLiteral(", "));
    if (s.failed.size() > kNamed)
        text += QStringLiteral(" and %1 more").arg(s.failed.size() - kNamed);
    return text;
}

} // namespace tonvik
