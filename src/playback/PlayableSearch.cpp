#include "playback/PlayableSearch.h"

#include "playback/Playback.h"
#include "playlist/Playlist.h"

#include <QStringList>

namespace tonvik {

PlaySearch Playback::PlayFirstPlayable(bool wrap)
{
    PlaySearch s;
    const int count = m_pl.count();
    for (int tries = 0; tries < count; ++tries) {
        if (st.TNum > count && wrap)
            st.TNum = 1;
        if (st.TNum > count) {
            PlayIt(); // the end of the list: stops on the first entry
            break;
        }
        if (PlayIt()) {
            s.played = true;
            break;
        }
        s.failed << st.TNum; // PlayIt has put it in range
        st.TNum = int16_t(st.TNum + 1);
    }
    if (!s.failed.isEmpty()) {
        if (!s.played && wrap)
            st.TNum = int16_t(s.failed.front()); // back where the search began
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
