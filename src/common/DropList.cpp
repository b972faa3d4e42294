#include "common/DropList.h"

#include <QMimeData>
#include <QUrl>

namespace tonvik {

QStringList localFiles(const QMimeData* mime)
{
    QStringList out;
    if (!mime || !mime->hasUrls())
        return out;
    for (const QUrl& u : mime->urls())
        if (u.isLocalFile() && !u.toLocalFile().isEmpty())
            out.append(u.toLocalFile());
    return out;
}

} // namespace tonvik
