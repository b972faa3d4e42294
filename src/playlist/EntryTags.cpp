/*
 * Builds a list name from trimmed tags, so a title of only spaces counts as none.
 */
#include "playlist/EntryTags.h"

namespace tonvik {

QString taggedName(const QString& title, const QString& artist, bool friendly)
{
    QString t = title.trimmed();
    const QString a = artist.trimmed();
    if (t.isEmpty() || !friendly || a.isEmpty())
        return t;
    return a + QStringLiteral(" - ") + t;
}

} // namespace tonvik
