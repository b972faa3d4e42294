#include "playback/PlayableSearch.h"

#include "playback/Playback.h"
#include "playlist/Playlist.h"

#include <QStringList>

#include <utility>

namespace tonvik {

void Playback::playFirstPlayable(bool wrap, SearchDone then)
{
    dropOpen();
    m_search = Search();
    m_search.active = true;
    m_search.wrap = wrap;
    m_search.then = std::move(then);
    searchStep();
}

// Tries entries until one plays, fails at once, or opens: an open's answer
// goes on from here (onOpened, onOpenFailed).
void Playback::searchStep()
{
    const int count = m_pl.count();
    while (m_search.tries < count) {
        const int tries = m_search.tries++;
        if (m_state.current > count && m_search.wrap)
            m_state.current = 1;
        if (m_state.current > count) {
            startEntry(); // the end of the list: stops on the first entry
            break;
        }
        // A missing file is passed with a look at the disk alone: starting
        // each of thousands would stop, redraw and announce every one. The
        // last one tried is started, so the face ends as it always has.
        const bool last = tries + 1 == count || (!m_search.wrap && m_state.current == count);
        if (!last && markIfMissing(m_state.current - 1)) {
            m_search.found.failed << m_state.current;
            m_state.current = int16_t(m_state.current + 1);
            continue;
        }
        const Start r = startEntry();
        if (r == Start::Opening)
            return;
        if (r == Start::Played) {
            m_search.found.played = true;
            break;
        }
        m_search.found.failed << m_state.current; // startEntry has put it in range
        m_state.current = int16_t(m_state.current + 1);
    }
    finishSearch();
}

void Playback::finishSearch()
{
    if (!m_search.active)
        return;
    Search s = std::exchange(m_search, Search());
    const PlayableSearch& found = s.found;
    if (!found.failed.isEmpty()) {
        if (!found.played && s.wrap && !found.cancelled)
            m_state.current = int16_t(found.failed.front()); // back where the search began
        emit trackFailed(skippedText(found));
    }
    if (s.then)
        s.then(found);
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
