/*
 * Decodes each dropped URL through localPathFromUrl, whose empty answer leaves it out; a null
 * drop, or one without URLs, gives an empty list.
 */
#include "common/DropList.h"

#include "common/FileNames.h"
#include "common/NulName.h"

#include <QMimeData>
#include <QUrl>

namespace tonvik {

QStringList localFiles(const QMimeData* mime)
{
    QStringList out;
    if (!mime || !mime->hasUrls())
        return out;
    for (const QUrl& u : mime->urls()) {
        const QString path = localPathFromUrl(u);
        if (!path.isEmpty() && !hasNul(path))
            out.append(path);
    }
    return out;
}

} // namespace tonvik
