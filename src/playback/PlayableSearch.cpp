#include "playback/PlayableSearch.h"

#include "app/Core.h"
#include "playback/Playback.h"
#include "skin/LabelFit.h"

#include <QStringList>

namespace tonvik {

PlaySearch PlayFirstPlayable(Core& c, Playback& pb, bool wrap)
{
    PlaySearch s;
    const int count = c.pl.count();
    for (int tries = 0; tries < count; ++tries) {
        if (c.st.TNum > count && wrap)
            c.st.TNum = 1;
        if (c.st.TNum > count) {
            pb.PlayIt(); // the end of the list: stops on the first entry
            break;
        }
        if (pb.PlayIt()) {
            s.played = true;
            break;
        }
        s.failed << c.st.TNum; // PlayIt has put it in range
        c.st.TNum = int16_t(c.st.TNum + 1);
    }
    if (!s.failed.isEmpty()) {
        if (!s.played && wrap)
            c.st.TNum = int16_t(s.failed.front()); // back where the search began
        c.face.setLabel(26, FitLabelText(c.face.Lbl[26], SkippedText(s)));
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
