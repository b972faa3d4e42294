#include "common/DropList.h"

#include "common/NulName.h"

#include <QMimeData>
#include <QUrl>

namespace tonvik {

QStringList localFiles(const QMimeData* mime)
{
    QStringList out;
    if (!mime || !mime->hasUrls())
        return out;
    for (const QUrl& u : mime->urls())
        if (const QString f = u.isLocalFile() ? u.toLocalFile() : QString(); !f.isEmpty() && !hasNul(f))
            out.append(f);
    return out;
}

} // namespace tonvik
