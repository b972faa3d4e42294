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
        if (st.TNum > count && wrap)
            st.TNum = 1;
        if (st.TNum > count) {
            StartEntry(); // the end of the list: stops on the first entry
            break;
        }
        // A missing file is passed with a look at the disk alone: starting
        // each of thousands would stop, redraw and announce every one. The
        // last one tried is started, so the face ends as it always has.
        const bool last = tries + 1 == count || (!wrap && st.TNum == count);
        if (!last && markIfMissing(st.TNum - 1)) {
            s.failed << st.TNum;
            st.TNum = int16_t(st.TNum + 1);
            continue;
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
        s.failed << st.TNum; // StartEntry has put it in range
        st.TNum = int16_t(st.TNum + 1);
    }
    if (!s.failed.isEmpty()) {
        if (!s.played && wrap && !s.cancelled)
            st.TNum = int16_t(s.failed.front()); // back where the search began
        emit trackFailed(SkippedText(s));
    }
    return s;
}

QString SkippedText(const PlaySearch& s)
{
    // A status line, not a report: a list of thousands names the first few.
    constexpr qsizetype Named = 20;
    QStringList n;
    for (qsizetype i = 0; i < s.failed.size() && i < Named; ++i)
        n << QString::number(s.failed[i]);
    QString text =
        (s.played ? QStringLiteral("Skipped ") : QStringLiteral("Cannot play ")) + n.join(QStringLiteral(", "));
    if (s.failed.size() > Named)
        text += QStringLiteral(" and %1 more").arg(s.failed.size() - Named);
    return text;
}

} // namespace tonvik
