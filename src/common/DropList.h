#pragma once
// The local files of a drag and drop: the URLs of the drop that name local
// files, in their order; other URLs, and names with a NUL ("%00"), are left
// out.
#include <QStringList>

class QMimeData;

namespace tonvik {

QStringList localFiles(const QMimeData* mime);

} // namespace tonvik
